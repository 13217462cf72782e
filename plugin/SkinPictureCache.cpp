#include "plugin/SkinPictureCache.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "ui/skin/SkinPictures.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

CSkinPictureCache::CSkinPictureCache(size_t byte_budget) : byte_budget_(byte_budget) {}

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::Load(std::u16string_view path) {
    const auto file =
        path.empty() ? std::nullopt : platform::files::identity_of(platform::path::native(path));
    // A file larger than any picture is not read at all.
    if (!file || static_cast<uint64_t>(file->size) > platform::kMaxPictureFileSize) {
        return nullptr;
    }
    try {
        // A null value is not kept: the file is decoded again once the budget allows it.
        return std::static_pointer_cast<const platform::Bitmap>(
            files_.load(platform::path::native(path),
                        [this](std::string_view bytes) -> std::shared_ptr<const void> {
                            return Decode(bytes);
                        }));
    } catch (const std::bad_alloc&) {
        return nullptr; // the file itself did not fit in memory: a damaged picture
    }
}

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::Decode(std::string_view bytes) {
    // Once the budget is spent nothing more is decoded, which would take time for nothing.
    if (*bytes_in_use_ >= byte_budget_) {
        return nullptr;
    }
    ++decodes_;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::optional<platform::Picture> picture = platform::decode_picture({data, bytes.size()});
    if (!picture || picture->frames.front().bitmap.is_empty()) {
        return nullptr;
    }
    return Charge(std::move(picture->frames.front().bitmap));
}

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::Charge(platform::Bitmap bitmap) {
    const size_t bytes = bitmap.pixels().size_bytes();
    auto owned = std::make_unique<const platform::Bitmap>(std::move(bitmap));
    size_t used = *bytes_in_use_;
    do {
        if (bytes > byte_budget_ - std::min(used, byte_budget_)) {
            return nullptr;
        }
    } while (!bytes_in_use_->compare_exchange_weak(used, used + bytes));
    auto counter = bytes_in_use_;
    // Should the shared pointer fail to be made, it hands the bitmap to the deleter at once.
    return std::shared_ptr<const platform::Bitmap>(owned.release(),
                                                   [counter, bytes](const platform::Bitmap* gone) {
                                                       *counter -= bytes;
                                                       delete gone;
                                                   });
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
