/*
 * Turns the picture items of a skin description into file paths and bitmaps. Every path goes
 * through ResolvePicturePath, which converts backslashes to this platform's separator and falls
 * back to a search that ignores case. LoadDialogPictures loads a section's five pictures by item
 * name, ButtonSkins points a SkinSet at them, and BuildRegionFromMask shapes a window from the
 * mask picture.
 */
#include "ui/skin/SkinPictures.h"

#include "platform/base/Path.h"
#include "platform/gfx/MaskRegion.h"
#include "platform/gfx/PictureLoading.h"
#include "ui/xml/XmlDocument.h"

#include <algorithm>

namespace {

// Description files written for the original platform may separate folders with backslashes, and
// their names may differ in case from the files on disk.
std::u16string ResolvePicturePath(std::u16string_view folder, std::u16string name) {
    // Backslashes become this platform's separator before the join, so a name such as "Warn\a.png"
    // is found below folder.
    std::replace(name.begin(), name.end(), u'\\', platform::path::kSeparator);
    const std::u16string path = platform::path::join(folder, name);
    if (platform::path::file_exists(path)) {
        return path;
    }
    // When the exact name is absent, the folder is searched for the name ignoring case; if that
    // also finds nothing, the joined path is returned unchanged.
    return platform::path::find_no_case(platform::path::folder_of(path),
                                        platform::path::name_of(path))
        .value_or(path);
}

} // namespace

std::u16string SkinPicturePath(CXmlDocument& skins, std::u16string_view folder,
                               std::u16string_view section, std::u16string_view item) {
    std::u16string name = LookupText(skins, section, item);
    // Empty item text means there is no picture, so the result is "" rather than the folder's own
    // path.
    return name.empty() ? std::u16string() : ResolvePicturePath(folder, std::move(name));
}

std::vector<std::u16string> SectionPicturePaths(CXmlDocument& skins, std::u16string_view folder,
                                                std::u16string_view section) {
    std::vector<std::u16string> paths;
    // The document keeps a current position, which is reset so the section is searched from the
    // top.
    skins.ResetPosition();
    if (!skins.FindChildElement(section)) {
        return paths;
    }
    skins.EnterElement();
    // Walks each child of the section in turn; children with empty text are skipped, so the list
    // can be shorter than the section.
    while (skins.FindChildElement()) {
        if (std::u16string name = skins.GetChildText(); !name.empty()) {
            paths.push_back(ResolvePicturePath(folder, std::move(name)));
        }
    }
    return paths;
}

platform::Bitmap LoadSkinPicture(CXmlDocument& skins, std::u16string_view folder,
                                 std::u16string_view section, std::u16string_view item) {
    const std::u16string path = SkinPicturePath(skins, folder, section, item);
    return path.empty() ? platform::Bitmap() : platform::load_bitmap(path);
}

DialogPictures LoadDialogPictures(CXmlDocument& skins, std::u16string_view folder,
                                  std::u16string_view section, const SkinItemNames& names) {
    auto load = [&](std::u16string_view item) {
        return LoadSkinPicture(skins, folder, section, item);
    };
    // The loads follow the field order of DialogPictures: mask, normal, over, down, disabled.
    return {load(names.mask), load(names.normal), load(names.over), load(names.down),
            load(names.disabled)};
}

std::optional<platform::Region> BuildRegionFromMask(const platform::Bitmap& mask) {
    if (mask.is_empty()) {
        return std::nullopt;
    }
    return platform::region_from_mask(mask);
}

SkinSet ButtonSkins(const DialogPictures& pictures) {
    // The SkinSet points into pictures, so pictures must outlive it and every face cut through it.
    return {.normal = &pictures.normal,
            .over = &pictures.over,
            .down = &pictures.down,
            .disabled = pictures.disabled.is_empty() ? &pictures.normal : &pictures.disabled};
}
