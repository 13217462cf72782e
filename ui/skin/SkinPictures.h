#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Region.h"
#include "ui/skin/SkinSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

// Reading a dialog's pictures through a skin description file, whose items name picture files
// relative to the dialog's skin folder, and shaping windows from mask pictures.

// The item names of a dialog section: the main pages use "MAIN_..." names, some pop-ups the
// plain ones.
struct SkinItemNames {
    std::u16string_view mask;
    std::u16string_view normal;
    std::u16string_view over;
    std::u16string_view down;
    std::u16string_view disabled;
};
inline constexpr SkinItemNames kMainSkinItems{u"MAIN_MASK", u"MAIN_NORMAL", u"MAIN_OVER",
                                              u"MAIN_DOWN", u"MAIN_DISABLE"};
inline constexpr SkinItemNames kPlainSkinItems{u"MASK", u"NORMAL", u"OVER", u"DOWN", u"DISABLE"};

struct DialogPictures {
    platform::Bitmap mask;
    platform::Bitmap normal;
    platform::Bitmap over;
    platform::Bitmap down;
    platform::Bitmap disabled;
};

// The faces a dialog's buttons are cut from: its pictures, the normal one standing in for a
// missing disabled one.
SkinSet ButtonSkins(const DialogPictures& pictures);

// The file the item of section names in folder (backslashes taken as separators, the name found
// without regard to case); "" when the item is missing.
std::u16string SkinPicturePath(CXmlDocument& skins, std::u16string_view folder,
                               std::u16string_view section, std::u16string_view item);
// The files of every item of `section`, in the order the description lists them.
std::vector<std::u16string> SectionPicturePaths(CXmlDocument& skins, std::u16string_view folder,
                                                std::u16string_view section);
// The picture named by `item` of `section`, loaded from `folder`; empty when the item is missing
// or the file cannot be read.
platform::Bitmap LoadSkinPicture(CXmlDocument& skins, std::u16string_view folder,
                                 std::u16string_view section, std::u16string_view item);
// All pictures of a dialog section; the ones it does not name stay empty.
DialogPictures LoadDialogPictures(CXmlDocument& skins, std::u16string_view folder,
                                  std::u16string_view section,
                                  const SkinItemNames& names = kMainSkinItems);

// The window outline a mask picture draws: every pixel that is not pure white. Nothing when the
// picture is empty (it could not be loaded).
std::optional<platform::Region> BuildRegionFromMask(const platform::Bitmap& mask);
