#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/system/FileCache.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;
struct SkinSet;

// A dialog's state pictures, shared with the cache they came from.
struct CachedDialogPictures {
    std::shared_ptr<const platform::Bitmap> normal;
    std::shared_ptr<const platform::Bitmap> over;
    std::shared_ptr<const platform::Bitmap> down;
    std::shared_ptr<const platform::Bitmap> disabled;

    // The faces its buttons are cut from, the normal picture standing in for a missing disabled
    // one.
    SkinSet Skins() const;
};

// The skin pictures of the plug-in's windows, decoded once and kept while their files stay the
// same: a page made again (another device and back, or the hub opening it anew in one run) does
// not decode its full-size pictures again. A changed file is read again.
class CSkinPictureCache {
public:
    // The picture in the file; null when the path is empty or the file cannot be read or
    // decoded. Safe to call from several threads at once.
    std::shared_ptr<const platform::Bitmap> Load(std::u16string_view path);
    // The picture `item` of `section` in the skin description names under `folder`.
    std::shared_ptr<const platform::Bitmap> LoadItem(CXmlDocument& skins,
                                                     std::u16string_view folder,
                                                     std::u16string_view section,
                                                     std::u16string_view item);
    // The "MAIN_..." state pictures of a dialog section.
    CachedDialogPictures LoadDialog(CXmlDocument& skins, std::u16string_view folder,
                                    std::u16string_view section);
    // Decodes the files side by side, one thread per processor, so that the windows that ask for
    // them next find them here. A first page of the process spends most of its time decoding.
    void Prefetch(const std::vector<std::u16string>& paths);

    // How many files were decoded so far.
    size_t Decodes() const { return decodes_; }

private:
    // More than one page's pictures (its own, its tabs', the panel's and the pictures of the
    // selected key and function): with fewer entries than a page uses in turn, every page made
    // again would find none of them left.
    static constexpr size_t kCapacity = 128;
    platform::files::FileCache files_{kCapacity};
    std::atomic<size_t> decodes_{0};
};
