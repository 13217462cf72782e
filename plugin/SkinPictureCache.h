#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/system/FileCache.h"

#include <memory>
#include <string_view>

// The skin pictures of the plug-in's windows, decoded once and kept while their files stay the
// same: a page made again (another device and back, or the hub opening it anew in one run) does
// not decode its full-size pictures again. A changed file is read again.
class CSkinPictureCache {
public:
    // The picture in the file; null when the path is empty or the file cannot be read or
    // decoded. Safe to call from several threads at once.
    std::shared_ptr<const platform::Bitmap> Load(std::u16string_view path);

private:
    static constexpr size_t kCapacity = 32;
    platform::files::FileCache files_{kCapacity};
};
