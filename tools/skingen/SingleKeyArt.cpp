/*
 * Draws the single-key dialog in each state and registers it in the skin, button and string
 * descriptions. DrawSingleKey paints the frame first and then the key cap, the field and both
 * buttons, because each shape blends over what lies below. AddSingleKeyItems and SingleKeyPictures
 * both build names through PictureName over kStatePictures, so the names in the skin description
 * match the files that are written. KeyNamesFile builds a separate description from the key name
 * texts.
 */
#include "tools/skingen/SingleKeyArt.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "plugin/keys/KeyNames.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/KeyNameTexts.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/StatePictures.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Rect;
namespace layout = single_key_layout;

constexpr std::u16string_view kSection = u"SINGLE_KEY_DLG";
constexpr int kFieldRadius = 8;

// A small key cap at the left of the title bar: what the dialog is about at a glance.
void draw_key_cap(Bitmap& picture) {
    fill_round_rect(picture, {16, 9, 44, 29}, 4, palette::kSurface);
    // The 1-pixel accent outline uses the same rectangle and radius as the fill, so it follows the
    // cap's corners.
    stroke_round_rect(picture, {16, 9, 44, 29}, 4, 1, palette::kAccent);
    // A short accent bar in the lower part of the cap.
    fill_round_rect(picture, {21, 22, 39, 25}, 1, palette::kAccent);
}

// The field that shows the captured keys: an inset surface whose outline lights up under the
// pointer.
void draw_field(Bitmap& picture, ArtState state) {
    const bool disabled = state == ArtState::disabled;
    // The field looks sunk in every state except disabled, which uses the plain surface.
    fill_round_rect(picture, layout::kField, kFieldRadius,
                    disabled ? palette::kSurface : palette::kSurfaceDown);
    const platform::Color outline = state == ArtState::over   ? palette::kAccentHover
                                    : state == ArtState::down ? palette::kAccent
                                                              : palette::kOutline;
    // Pressed gives a 2-pixel accent outline, hover the hover accent, and normal the plain
    // outline. Disabled overrides the colour whichever outline was chosen.
    stroke_round_rect(picture, layout::kField, kFieldRadius, state == ArtState::down ? 2 : 1,
                      disabled ? palette::kDisabled : outline);
}

std::u16string PictureName(std::u16string_view suffix) {
    // For the suffix "down" this gives "singlekey_down.png".
    return platform::format(u"singlekey_%s.png", suffix);
}

} // namespace

Bitmap DrawSingleKey(ArtState state) {
    Bitmap picture(layout::kSize);
    draw_dialog_frame(picture, layout::kTitleBar.bottom);
    draw_key_cap(picture);
    draw_field(picture, state);
    draw_button(picture, layout::kCancel, ButtonRole::secondary, state);
    draw_button(picture, layout::kOk, ButtonRole::primary, state);
    return picture;
}

void AddSingleKeyItems(DescriptionFile& skins, DescriptionFile& buttons, DescriptionFile& strings) {
    for (const StatePicture& picture : kStatePictures) {
        skins.add(kSection, picture.item, PictureName(picture.suffix));
    }
    // Each control, the title text included, is placed through ButtonLayout, and the field is
    // listed as a button.
    const std::pair<std::u16string_view, Rect> controls[] = {{u"TEXT_TITLE", layout::kTitle},
                                                             {u"BUTTON_SELECT", layout::kField},
                                                             {u"BUTTON_CANCEL", layout::kCancel},
                                                             {u"BUTTON_OK", layout::kOk}};
    for (const auto& [item, rect] : controls) {
        buttons.add(kSection, item, ButtonLayout(item, rect));
    }
    // The captions use the same items as the button layouts above.
    strings.add(kSection, u"TEXT_TITLE", u"Assign a key");
    strings.add(kSection, u"BUTTON_SELECT", u"Press a key or a key combination");
    strings.add(kSection, u"BUTTON_CANCEL", u"Cancel");
    strings.add(kSection, u"BUTTON_OK", u"OK");
}

std::vector<std::pair<std::u16string, Bitmap>> SingleKeyPictures() {
    std::vector<std::pair<std::u16string, Bitmap>> pictures;
    for (const StatePicture& picture : kStatePictures) {
        pictures.emplace_back(PictureName(picture.suffix), DrawSingleKey(picture.state));
    }
    return pictures;
}

DescriptionFile KeyNamesFile() {
    DescriptionFile file(u"TABLE");
    for (const KeyNameText& key : KeyNameTexts()) {
        // Each name goes under the key table section, keyed by the item KeyNames gives for its
        // virtual key.
        file.add(kKeyTableSection, KeyNames::ItemOf(key.virtual_key), key.name);
    }
    return file;
}

} // namespace skingen
