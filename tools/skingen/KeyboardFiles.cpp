/*
 * WriteKeyAssignmentArt first adds the section's entries to the three description files. Then, for
 * each layout variant, it writes five page pictures, the key pictures, the Enter mask and
 * KeyboardButtons.xml into that variant's folder. Finally it writes the page mask once into the
 * plug-in's Skins folder. A failed write never stops the later ones: each result is combined as
 * "save && ok", with the call first, so every save still runs.
 */
#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/KeyboardArt.h"

#include <algorithm>

// Writing the key assignment page's files: the US layout into the plug-in folder, each other
// layout's differences into its own folder under "Layouts/".
namespace skingen {
namespace {

using platform::path::join;
using namespace key_page_layout;

constexpr std::u16string_view kSection = u"KEY_ASSIGNMENT";
constexpr std::u16string_view kKeyboardSection = u"KEYBOARD";
// Enter's key index. Its mask is written for every layout, because the tall Enter changes its
// shape.
constexpr int kEnterIndex = 70;

struct PagePicture {
    std::u16string_view item;
    std::u16string_view file;
    KeyLook look;
};
// AddSection and WriteLayoutFiles both read this table, so the file names in the description match
// the files written.
constexpr PagePicture kPagePictures[] = {
    {u"MAIN_NORMAL", u"keyboard_normal.png", KeyLook::normal},
    {u"MAIN_OVER", u"keyboard_over.png", KeyLook::over},
    {u"MAIN_DOWN", u"keyboard_down.png", KeyLook::down},
    {u"MAIN_DISABLE", u"keyboard_disable.png", KeyLook::disabled},
    {u"MAIN_SET", u"keyboard_set.png", KeyLook::function},
};

struct Control {
    std::u16string_view item;
    platform::Rect rect;
    bool toggle;
    std::u16string_view caption;
};
constexpr Control kControls[] = {
    {u"BUTTON_KEY_TEXT", kKeyText, false, u""},
    {u"BUTTON_FUNC", kFunc, false, u""},
    {u"BUTTON_FUNC_TEXT", kFuncText, false, u""},
    {u"BUTTON_FUNC_SEL_1", kKindButtons[0], true, u"Default"},
    {u"BUTTON_FUNC_SEL_2", kKindButtons[1], true, u"Disabled"},
    {u"BUTTON_FUNC_SEL_3", kKindButtons[2], true, u"Function"},
    {u"BUTTON_TRASH", kTrash, false, u""},
};

// Produces "label,left,top,width,height,,TRUE" or "…,FALSE", with the sixth field empty. Key 0 in
// the US layout gives "key_1.png,43,55,29,29,,FALSE".
std::u16string Layout(std::u16string_view label, const platform::Rect& r, bool toggle) {
    return platform::format(u"%s,%d,%d,%d,%d,,%s", label, r.left, r.top, r.width(), r.height(),
                            toggle ? u"TRUE" : u"FALSE");
}

// One-based, so key index 70 gives "key_71.png".
std::u16string KeyPictureName(int index) {
    return platform::format(u"key_%d.png", index + 1);
}

DescriptionFile KeyboardButtons(KeyLayout layout) {
    DescriptionFile file(u"KEYBOARD_BUTTONS");
    std::vector<KeySpot> spots = KeySpots(layout);
    // Sorted by index because the other layouts append their extra keys (104 … 106) at the end of
    // the list, while the items should follow index order.
    std::sort(spots.begin(), spots.end(),
              [](const KeySpot& a, const KeySpot& b) { return a.index < b.index; });
    for (const KeySpot& spot : spots) {
        const std::u16string item = platform::format(u"BUTTON_%d", spot.index + 1);
        file.add(kKeyboardSection, item, Layout(KeyPictureName(spot.index), KeyRect(spot), false));
    }
    return file;
}

// The layout's own files into folder: all of them for the US layout, else what differs.
bool WriteLayoutFiles(std::u16string_view folder, KeyLayout layout) {
    const std::u16string skins = join(folder, u"Skins");
    const std::u16string keys = join(skins, u"Keys");
    // ok starts with the result of creating the folders, but the saves below are tried even if
    // that failed.
    bool ok = platform::path::create_folders(keys);
    for (const PagePicture& picture : kPagePictures) {
        ok = platform::save_png(DrawKeyPage(layout, picture.look), join(skins, picture.file)) && ok;
    }
    for (const KeySpot& spot : KeySpots(layout)) {
        // Another layout writes only the pictures of keys that differ. The others come from the US
        // files the folder is copied over.
        if (layout == KeyLayout::us || !SameAsUs(spot)) {
            ok = platform::save_png(DrawKeyPicture(spot), join(keys, KeyPictureName(spot.index))) &&
                 ok;
        }
        // The Enter mask is written for every layout, including those where Enter matches the US
        // key.
        if (spot.index == kEnterIndex) {
            // The key page asks for this name; the picture loader tells PNG data by its
            // signature.
            ok = platform::save_png(DrawKeyMask(spot), join(skins, u"EnterMask.bmp")) && ok;
        }
    }
    return KeyboardButtons(layout).save(join(folder, u"KeyboardButtons.xml")) && ok;
}

void AddSection(DescriptionFile& skins, DescriptionFile& buttons, DescriptionFile& strings) {
    skins.add(kSection, u"MAIN_MASK", u"keyboard_mask.png");
    for (const PagePicture& picture : kPagePictures) {
        skins.add(kSection, picture.item, picture.file);
    }
    for (const Control& control : kControls) {
        // A control's button layout uses the item name itself as its first field.
        buttons.add(kSection, control.item, Layout(control.item, control.rect, control.toggle));
        if (!control.caption.empty()) {
            strings.add(kSection, control.item, control.caption);
        }
    }
}

} // namespace

bool WriteKeyAssignmentArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                           DescriptionFile& buttons, DescriptionFile& strings) {
    AddSection(skins, buttons, strings);
    bool ok = true;
    for (const LayoutVariant& variant : kLayoutVariants) {
        // Only the US variant has an empty folder name, so its files go into the plug-in folder
        // itself.
        const std::u16string folder = variant.folder.empty()
                                          ? std::u16string(plugin_folder)
                                          : join(join(plugin_folder, u"Layouts"), variant.folder);
        ok = WriteLayoutFiles(folder, variant.layout) && ok;
    }
    const std::u16string mask = join(join(plugin_folder, u"Skins"), u"keyboard_mask.png");
    return platform::save_png(DrawKeyPageMask(), mask) && ok;
}

} // namespace skingen
