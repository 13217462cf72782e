#include "plugin/SkinPictureCache.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"

std::shared_ptr<const platform::Bitmap> CSkinPictureCache::Load(std::u16string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    auto decoded = files_.load_as<
        platform::Bitmap>(platform::path::native(path), [](std::string_view bytes) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        std::optional<platform::Picture> picture = platform::decode_picture({data, bytes.size()});
        return picture ? std::move(picture->frames.front().bitmap) : platform::Bitmap();
    });
    return decoded && !decoded->is_empty() ? decoded : nullptr;
}
