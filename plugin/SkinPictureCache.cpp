#include "plugin/SkinPictureCache.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "ui/skin/SkinPictures.h"

#include <algorithm>
#include <system_error>
#include <thread>

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::Load(std::u16string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    auto decoded = files_.load_as<
        platform::Bitmap>(platform::path::native(path), [this](std::string_view bytes) {
        ++decodes_;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        std::optional<platform::Picture> picture = platform::decode_picture({data, bytes.size()});
        return picture ? std::move(picture->frames.front().bitmap) : platform::Bitmap();
    });
    return decoded && !decoded->is_empty() ? decoded : nullptr;
}

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::LoadItem(CXmlDocument& skins,
                                                                    std::u16string_view folder,
                                                                    std::u16string_view section,
                                                                    std::u16string_view item) {
    return Load(SkinPicturePath(skins, folder, section, item));
}

CachedDialogPictures CSkinPictureCache::LoadDialog(CXmlDocument& skins, std::u16string_view folder,
                                                   std::u16string_view section) {
    auto load = [&](std::u16string_view item) { return LoadItem(skins, folder, section, item); };
    return {load(kMainSkinItems.normal), load(kMainSkinItems.over), load(kMainSkinItems.down),
            load(kMainSkinItems.disabled)};
}

SkinSet CachedDialogPictures::Skins() const {
    return {.normal = normal.get(),
            .over = over.get(),
            .down = down.get(),
            .disabled = disabled ? disabled.get() : normal.get()};
}

void CSkinPictureCache::Prefetch(const std::vector<std::u16string>& paths) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++) {
            Load(paths[i]);
        }
    };
    const size_t threads =
        std::min<size_t>(paths.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::jthread> workers;
    for (size_t i = 1; i < threads; ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no thread to be had: the others, and this one, decode them all the same
        }
    }
    work();
}
