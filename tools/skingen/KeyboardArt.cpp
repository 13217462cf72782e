/*
 * Draws the key assignment page pictures. DrawKeyPage copies a background built once (tab panel,
 * heading, case, card) and lays over it a US keyboard drawn once per look. For any other layout it
 * clears and redraws the keys that differ from the US ones, then draws the well, the bin and the
 * kind buttons in the state that matches the look. Key places come from KeySpots in quarter units;
 * Pixels and KeyRect turn them into page pixels, which are used both here and for the button file.
 * DrawKeyPicture and DrawKeyMask make the large selected-key picture and each key's outline.
 */
#include "tools/skingen/KeyboardArt.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "tools/skingen/KeyCapArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/TabArt.h"
#include "tools/skingen/TextWrap.h"

#include <algorithm>
#include <map>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Rect;
using namespace key_page_layout;

constexpr int kQuarter = 4;
constexpr int kPictureUnit = 64;
constexpr platform::Color kCaseColor = platform::rgb(0x17, 0x19, 0x1E);

// Turns quarter units into pixels, rounded to the nearest pixel: 4 quarters gives (124 + 2) / 4 =
// 31, and 6 gives 188 / 4 = 47.
int Pixels(int quarters) {
    return (quarters * kUnitPixels + kQuarter / 2) / kQuarter;
}

// Scales the notch, given in quarters, by pixel width over quarter width. For the tall Enter (6
// quarters wide, notch 1, 44 pixels wide) this gives 44 / 6 = 7. The max keeps the divisor at
// least 1.
int NotchPixels(const KeySpot& spot, int width_pixels) {
    return spot.notch * width_pixels / std::max(1, spot.place.width());
}

// The three mode lights over the keypad, where a real board has its indicators.
void DrawModeLights(Bitmap& page) {
    // The lights sit Pixels(1) = 8 pixels below the keys' top, at quarters 78, 83 and 88 over the
    // keypad. The first light is lit and the others are outline-coloured, each with its number to
    // its right.
    const int top = kKeysOrigin.y + Pixels(1);
    for (int mode = 0; mode < 3; ++mode) {
        const int x = kKeysOrigin.x + Pixels(78 + 5 * mode);
        fill_circle(page, x, top + 4, 3.5, mode == 0 ? palette::kAccentHover : palette::kOutline);
        Canvas(page).draw_text(platform::format(u"%d", mode + 1),
                               Rect::from_xywh(x + 7, top - 4, 14, 16), palette::font(10, 600),
                               palette::kMutedText);
    }
}

void DrawCase(Bitmap& page) {
    fill_round_rect(page, kCase, 12, kCaseColor);
    stroke_round_rect(page, kCase, 12, 1, palette::kBorder);
    // A one-pixel line along the case's top edge, kept 16 pixels in from each corner.
    Canvas(page).fill({kCase.left + 16, kCase.top, kCase.right - 16, kCase.top + 1},
                      palette::kOutline);
    DrawModeLights(page);
}

void DrawKey(Bitmap& page, const KeySpot& spot, KeyLook look) {
    const Rect rect = KeyRect(spot);
    // A one-character legend starts at height 13 and a longer one at 11. DrawKeyCap may still
    // shrink it to fit.
    const int height = spot.legend.size() == 1 ? 13 : 11;
    DrawKeyCap(page, {rect, NotchPixels(spot, rect.width()), spot.legend, height}, look);
}

// The keys of the US layout over the background, drawn once per look.
const Bitmap& UsKeys(const Bitmap& background, KeyLook look) {
    // The cache lasts as long as the program and is keyed only by look. DrawKeyPage passes its own
    // static background, so every cached page is drawn over that same picture.
    static std::map<KeyLook, Bitmap> pages;
    auto found = pages.find(look);
    if (found == pages.end()) {
        Bitmap page = background;
        for (const KeySpot& spot : KeySpots(KeyLayout::us)) {
            DrawKey(page, spot, look);
        }
        found = pages.emplace(look, std::move(page)).first;
    }
    return found->second;
}

// Another layout: the US picture with the keys that differ cleared and drawn anew.
void DrawOtherKeys(Bitmap& page, KeyLayout layout, KeyLook look) {
    // The clearing pass runs before the drawing pass, so a reshaped key is not erased by clearing
    // an old US key that overlaps it (the tall Enter covers the backslash key's place). Each
    // cleared rectangle is widened by one pixel to cover the full quarter-unit cell that KeyRect
    // insets.
    const std::vector<KeySpot> spots = KeySpots(layout);
    for (const KeySpot& us : KeySpots(KeyLayout::us)) {
        const bool kept = std::any_of(spots.begin(), spots.end(), [&](const KeySpot& spot) {
            return spot.index == us.index && SameAsUs(spot);
        });
        if (!kept) {
            Canvas(page).fill(KeyRect(us).inflated(1, 1), kCaseColor);
        }
    }
    for (const KeySpot& spot : spots) {
        if (!SameAsUs(spot)) {
            DrawKey(page, spot, look);
        }
    }
}

void DrawCard(Bitmap& page) {
    fill_round_rect(page, kCard, 10, palette::kWindow);
    stroke_round_rect(page, kCard, 10, 1, palette::kBorder);
    DrawTabHeading(page, u"SELECTED KEY", {48, 296});
    DrawTabHeading(page, u"ASSIGNMENT", {490, 296});
    draw_note(page,
              u"Drag a function from the panel on the right onto the well, or click the "
              u"empty well to give the key another key or a key combination.",
              Rect::from_xywh(48, 366, 280, 100));
    draw_note(page, u"Drag the assignment to the bin to give the key back its own code.",
              Rect::from_xywh(490, 452, 264, 40));
}

// The well takes a function picture; empty it shows a dashed frame with a plus.
void DrawWell(Bitmap& page, ArtState state) {
    // The well is lit when over or down, and only down fills it in the accent colour. The plus is
    // two crossed 16 × 2 pixel bars at the well's centre.
    const bool lit = state == ArtState::over || state == ArtState::down;
    fill_round_rect(page, kFunc, 8,
                    state == ArtState::down ? palette::kAccentDown : palette::kSurfaceDown);
    stroke_round_rect(page, kFunc, 8, 1, lit ? palette::kAccentHover : palette::kOutline);
    Canvas canvas(page);
    const int cx = kFunc.left + kFunc.width() / 2;
    const int cy = kFunc.top + kFunc.height() / 2;
    const platform::Color plus = lit ? palette::kText : palette::kOutline;
    canvas.fill({cx - 8, cy - 1, cx + 8, cy + 1}, plus);
    canvas.fill({cx - 1, cy - 8, cx + 1, cy + 8}, plus);
}

// A bin: red while something to drop hovers over it (its pressed look).
void DrawTrash(Bitmap& page, ArtState state) {
    // The bin's face is filled only when over or down, and turns red only when down. The three
    // slots cut into its body are painted in the colour behind them: red when hot, otherwise the
    // title bar colour.
    const bool hot = state == ArtState::down;
    if (state != ArtState::normal && state != ArtState::disabled) {
        fill_round_rect(page, kTrash, 8,
                        hot ? platform::rgb(0x9E, 0x22, 0x16) : palette::kSurfaceHover);
    }
    const platform::Color ink = state == ArtState::disabled ? palette::kDisabled : palette::kText;
    const int cx = kTrash.left + kTrash.width() / 2;
    const int top = kTrash.top + 12;
    Canvas canvas(page);
    canvas.fill({cx - 11, top + 3, cx + 11, top + 5}, ink);
    canvas.fill({cx - 4, top, cx + 4, top + 3}, ink);
    fill_round_rect(page, {cx - 8, top + 7, cx + 8, top + 26}, 3, ink);
    for (int x : {cx - 4, cx, cx + 4}) {
        canvas.fill({x - 1, top + 10, x + 1, top + 23},
                    hot ? platform::rgb(0x9E, 0x22, 0x16) : palette::kTitleBar);
    }
}

// The function look maps to plain controls, as does the normal look.
ArtState ControlState(KeyLook look) {
    switch (look) {
    case KeyLook::over:
        return ArtState::over;
    case KeyLook::down:
        return ArtState::down;
    case KeyLook::disabled:
        return ArtState::disabled;
    case KeyLook::normal:
    case KeyLook::function:
        break;
    }
    return ArtState::normal;
}

void DrawControls(Bitmap& page, KeyLook look) {
    const ArtState state = ControlState(look);
    DrawWell(page, state);
    DrawTrash(page, state);
    // The kind buttons are drawn with empty captions, so the pictures carry only their faces.
    const TabItem kinds[] = {{u"", kKindButtons[0], TabItemLook::choice, u""},
                             {u"", kKindButtons[1], TabItemLook::choice, u""},
                             {u"", kKindButtons[2], TabItemLook::choice, u""}};
    DrawTabItems(page, kinds, state);
}

} // namespace

// Each key is inset one pixel from its quarter-unit cell, which leaves two pixels between
// neighbours. Key 0 at quarters (0, 0, 4, 4) becomes left 42 + 0 + 1 = 43 and right 42 + 31 - 1 =
// 72, so it is 29 pixels wide.
Rect KeyRect(const KeySpot& spot) {
    const Rect& q = spot.place;
    return Rect{kKeysOrigin.x + Pixels(q.left) + 1, kKeysOrigin.y + Pixels(q.top) + 1,
                kKeysOrigin.x + Pixels(q.right) - 1, kKeysOrigin.y + Pixels(q.bottom) - 1};
}

Bitmap DrawKeyPage(KeyLayout layout, KeyLook look) {
    // The page without keys and controls is the same in every picture: drawn once.
    static const Bitmap background = [] {
        Bitmap page = DrawTabPanel();
        DrawTabHeading(page, u"KEYBOARD", {30, 16});
        DrawCase(page);
        DrawCard(page);
        return page;
    }();
    Bitmap page = UsKeys(background, look);
    if (layout != KeyLayout::us) {
        DrawOtherKeys(page, layout, look);
    }
    DrawControls(page, look);
    return page;
}

// An all-black bitmap the size of the page.
Bitmap DrawKeyPageMask() {
    Bitmap mask(kSize, platform::rgb(0, 0, 0));
    return mask;
}

Bitmap DrawKeyPicture(const KeySpot& spot) {
    const int units = spot.place.width();
    // The width is 24 plus 10 per quarter unit, kept within 64 … 112. A plain key (4) gives 64,
    // Backspace (8) gives 104, and Space (25) gives 274, clamped to 112. The height is 16 pixels
    // per quarter, so 64 for one row and 128 for the two-row keypad keys.
    const int width = std::clamp(24 + 10 * units, kPictureUnit, kKeyPictureMaxWidth);
    const int height = spot.place.height() * kPictureUnit / kQuarter;
    Bitmap picture(width, height, palette::kWindow);
    // The cap is inset 2 pixels, its notch is scaled to the cap's width, and its legend may start
    // as large as 22.
    const Rect cap = picture.bounds().inflated(-2, -2);
    DrawKeyCap(picture, {cap, NotchPixels(spot, cap.width()), spot.legend, 22}, KeyLook::normal);
    return picture;
}

Bitmap DrawKeyMask(const KeySpot& spot) {
    const Rect rect = KeyRect(spot);
    // The mask starts white and the key's shape is filled black with radius 0, giving square
    // corners. The notch is scaled from the button's width in the same way as in DrawKey, so the
    // mask matches the drawn key.
    Bitmap mask(rect.size(), platform::rgb(0xFF, 0xFF, 0xFF));
    FillKeyShape(mask, mask.bounds(), NotchPixels(spot, rect.width()), 0, platform::rgb(0, 0, 0));
    return mask;
}

} // namespace skingen
