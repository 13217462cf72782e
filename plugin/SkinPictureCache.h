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
//
// The decoded pictures alive at one time (kept here or held by windows) share a byte budget:
// pictures that would go past it, and pictures that do not fit in memory, count as damaged, so
// that skin files which are each within the decoders' limits cannot exhaust memory together.
class CSkinPictureCache {
public:
    // Several times what the generated skins of a page, its tabs and pop-ups take together.
    static constexpr size_t kByteBudget = size_t{512} * 1024 * 1024;

    explicit CSkinPictureCache(size_t byte_budget = kByteBudget);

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
    // The decoded bytes of the pictures from here that are still alive.
    size_t BytesInUse() const { return *bytes_in_use_; }

private:
    std::shared_ptr<const platform::Bitmap> Decode(std::string_view bytes);
    // The bitmap, counted against the budget until its last holder lets it go; null when it
    // does not fit.
    std::shared_ptr<const platform::Bitmap> Charge(platform::Bitmap bitmap);

    // More than one page's pictures (its own, its tabs', the panel's and the pictures of the
    // selected key and function): with fewer entries than a page uses in turn, every page made
    // again would find none of them left.
    static constexpr size_t kCapacity = 128;
    platform::files::FileCache files_{kCapacity};
    std::atomic<size_t> decodes_{0};
    size_t byte_budget_;
    // Shared with the bitmaps handed out, which may outlive the cache.
    std::shared_ptr<std::atomic<size_t>> bytes_in_use_ = std::make_shared<std::atomic<size_t>>(0);
};
