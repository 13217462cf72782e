/*
 * Paints a warning dialog picture in layers: the frame, then a circled mark, then the wrapped
 * message, then the buttons in the requested state. The message kind is looked up in the button
 * table. A non-empty second label selects both the question mark and a second button. The text
 * sits in a fixed column to the right of the icon, starting below the title bar.
 */
#include "tools/skingen/WarningArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/TextWrap.h"
#include "ui/skin/WarningLayout.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Rect;

// The text column runs from x 84 to 360. The icon is a 20-radius circle centred at (46, 84), so it
// spans x 26 to 66, left of the text.
constexpr int kTextLeft = 84;
constexpr int kTextRight = 360;
constexpr int kIconX = 46;
constexpr int kIconY = 84;

void draw_frame(Bitmap& picture) {
    Canvas canvas(picture);
    canvas.fill(picture.bounds(), palette::kWindow);
    canvas.fill(warning_layout::kTitle, palette::kTitleBar);
    // The accent stripe covers the top two rows of the title bar, and a border line takes the
    // title's last row. The frame comes last, so the outer edge stays border-coloured over all
    // fills.
    canvas.fill({0, 0, picture.width(), 2}, palette::kAccent);
    canvas.fill(
        {0, warning_layout::kTitle.bottom - 1, picture.width(), warning_layout::kTitle.bottom},
        palette::kBorder);
    canvas.frame(picture.bounds(), palette::kBorder);
}

void draw_icon(Bitmap& picture, bool question) {
    // A translucent accent fill (alpha 40) goes under a 2-pixel accent ring of the same radius.
    // The mark is centred in the circle's 40 × 40 bounding box.
    fill_circle(picture, kIconX, kIconY, 20, palette::kAccent.with_alpha(40));
    stroke_circle(picture, kIconX, kIconY, 20, 2, palette::kAccent);
    Canvas canvas(picture);
    canvas.draw_text(
        question ? u"?" : u"!", Rect{kIconX - 20, kIconY - 20, kIconX + 20, kIconY + 20},
        palette::font(24, 700), palette::kAccent, {platform::TextAlign::center, false});
}

void draw_message(Bitmap& picture, const WarningMessage& message) {
    Canvas canvas(picture);
    const platform::Font headline = palette::font(17, 700);
    const platform::Font detail = palette::font(14);
    const int width = kTextRight - kTextLeft;
    int y = 56;
    for (const auto& line : wrap_lines(message.headline, headline, width)) {
        canvas.draw_text(line, {kTextLeft, y, kTextRight, y + 22}, headline, palette::kText);
        y += 22;
    }
    y += 4;
    for (const auto& line : wrap_lines(message.detail, detail, width)) {
        canvas.draw_text(line, {kTextLeft, y, kTextRight, y + 19}, detail, palette::kMutedText);
        y += 19;
    }
}

} // namespace

Bitmap DrawWarning(const WarningMessage& message, ArtState state) {
    Bitmap picture(warning_layout::kSize);
    draw_frame(picture);
    // The kind's second button label decides both the mark drawn and whether a second button is
    // drawn.
    const bool two_buttons = !WarningButtonsFor(message.kind).second.empty();
    draw_icon(picture, two_buttons);
    draw_message(picture, message);
    draw_button(picture, warning_layout::kFirstButton, ButtonRole::primary, state);
    if (two_buttons) {
        draw_button(picture, warning_layout::kSecondButton, ButtonRole::secondary, state);
    }
    return picture;
}

} // namespace skingen
