/*
 * Draws the main settings page in one state. The page has a title band, a sidebar with device,
 * mode and profile areas, a content panel with a faint keyboard, and the kButtons controls on top.
 * DrawPage layers these in that order and sends each button to a drawing chosen by its
 * PageButtonLook. PageButtons exposes the same table to callers. DrawPageMask renders the page's
 * rounded outline as a black-and-white picture, and DrawDefaultProfilePicture draws a shaded
 * picture of kProfilePictureSize.
 */
#include "tools/skingen/PageArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;
using namespace page_layout;
using Look = PageButtonLook;

// The three mode rectangles are given by their edges: 5 to 68, 72 to 134 and 138 to 200. kGrooves
// below reuses the same left and right edges.
const PageButton kButtons[] = {
    {u"BUTTON_MIN", Rect::from_xywh(922, 8, 30, 28), Look::minimise, u""},
    {u"BUTTON_CLOSE", Rect::from_xywh(958, 8, 30, 28), Look::close, u""},
    {u"BUTTON_PERFORMANCE", Rect::from_xywh(232, 7, 150, 33), Look::tab, u"Performance", true},
    {u"BUTTON_ASSIGN", Rect::from_xywh(388, 7, 150, 33), Look::tab, u"Key assignment", true},
    {u"BUTTON_LIGHT", Rect::from_xywh(544, 7, 150, 33), Look::tab, u"Lighting", true},
    {u"BUTTON_PREVIOUS", Rect::from_xywh(10, 54, 28, 28), Look::back, u""},
    {u"BUTTON_NEXT", Rect::from_xywh(164, 54, 28, 28), Look::forward, u""},
    {u"BUTTON_MODE_1", Rect{5, 116, 68, 172}, Look::mode, u"Mode 1", true},
    {u"BUTTON_MODE_2", Rect{72, 116, 134, 172}, Look::mode, u"Mode 2", true},
    {u"BUTTON_MODE_3", Rect{138, 116, 200, 172}, Look::mode, u"Mode 3", true},
    {u"BUTTON_PROFILE", Rect::from_xywh(12, 344, 178, 32), Look::dropdown, u"Profile"},
    {u"BUTTON_MANAGE", Rect::from_xywh(12, 384, 178, 32), Look::secondary, u"Manage profiles"},
    {u"BUTTON_ICON", Rect::from_xywh(12, 596, 178, 30), Look::link, u"Support website"},
    {u"BUTTON_OK", Rect::from_xywh(700, 592, 90, 34), Look::secondary, u"OK"},
    {u"BUTTON_CANCEL", Rect::from_xywh(798, 592, 90, 34), Look::secondary, u"Cancel"},
    {u"BUTTON_APPLY", Rect::from_xywh(896, 592, 90, 34), Look::primary, u"Apply"},
};

// The colour-bar grooves, one under each mode button.
constexpr Rect kGrooves[] = {{5, 174, 68, 186}, {72, 174, 134, 186}, {138, 174, 200, 186}};

// Labels are bold, muted and left-aligned, at size 11 unless another size is given.
void DrawLabel(Canvas& canvas, std::u16string_view text, const Rect& rect, int size = 11) {
    canvas.draw_text(text, rect, palette::font(size, 700), palette::kMutedText,
                     {platform::TextAlign::left, true});
}

void DrawFrame(Bitmap& page) {
    Canvas canvas(page);
    canvas.fill(page.bounds(), palette::kWindow);
    canvas.fill({0, 0, kSize.width, kBandHeight}, palette::kTitleBar);
    // The accent line starts and ends kCornerRadius in from the sides, clear of the rounded
    // outline stroked at the end.
    canvas.fill({kCornerRadius, 0, kSize.width - kCornerRadius, 2}, palette::kAccent);
    canvas.fill({1, kBandHeight - 1, kSize.width - 1, kBandHeight}, palette::kBorder);
    // The sidebar and its one-pixel border column stop one pixel above the bottom edge.
    canvas.fill({0, kBandHeight, kSidebarWidth, kSize.height - 1}, palette::kTitleBar);
    canvas.fill({kSidebarWidth, kBandHeight, kSidebarWidth + 1, kSize.height - 1},
                palette::kBorder);
    fill_circle(page, 24, kBandHeight / 2.0, 6, palette::kAccent);
    canvas.draw_text(u"Keyboard settings", Rect{38, 0, 224, kBandHeight}, palette::font(15, 700),
                     palette::kText, {platform::TextAlign::left, true});
    // Stroked last so the rounded border lies over the band and sidebar fills.
    stroke_round_rect(page, page.bounds(), kCornerRadius, 1, palette::kBorder);
}

void DrawSidebar(Bitmap& page) {
    Canvas canvas(page);
    canvas.draw_text(u"Keyboard", Rect{40, 54, 162, 82}, palette::font(14, 700), palette::kText,
                     {platform::TextAlign::center, true});
    DrawLabel(canvas, u"MODE", Rect{12, 94, 190, 112});
    for (const Rect& groove : kGrooves) {
        fill_round_rect(page, groove.inflated(-2, -2), 3, palette::kSurfaceDown);
    }
    DrawLabel(canvas, u"PROFILE", Rect{12, 192, 190, 210});
    // The well is drawn 4 pixels larger than kProfilePicture on every side, with a corner radius
    // of 8.
    fill_round_rect(page, kProfilePicture.inflated(4, 4), 8, palette::kSurfaceDown);
    stroke_round_rect(page, kProfilePicture.inflated(4, 4), 8, 1, palette::kOutline);
    canvas.fill({12, 582, 190, 583}, palette::kBorder);
}

// A faint keyboard in the content panel, seen until a tab covers it.
void DrawKeyboardOutline(Bitmap& page) {
    const Rect board{300, 190, 902, 420};
    stroke_round_rect(page, board, 12, 1, palette::kOutline);
    for (int row = 0; row < 5; ++row) {
        const int columns = row == 4 ? 6 : 14;
        // Keys share the board width less two 20-pixel margins and the 6-pixel gaps. The board is
        // 602 wide, so rows 0 to 3 hold 14 keys of (562 - 78) / 14 = 34 pixels, and row 4 holds 6
        // keys of (562 - 30) / 6 = 88; the integer division drops the remainder.
        const int key_width = (board.width() - 40 - (columns - 1) * 6) / columns;
        for (int column = 0; column < columns; ++column) {
            const int left = board.left + 20 + column * (key_width + 6);
            // Rows start every 40 pixels and keys are 32 tall, which leaves 8 pixels between rows.
            const int top = board.top + 18 + row * 40;
            stroke_round_rect(page, {left, top, left + key_width, top + 32}, 4, 1,
                              palette::kBorder);
        }
    }
}

void DrawContent(Bitmap& page) {
    // The note below is centred across kContent's width, at y 440 to 470.
    fill_round_rect(page, kContent, 10, palette::kTitleBar);
    stroke_round_rect(page, kContent, 10, 1, palette::kBorder);
    DrawKeyboardOutline(page);
    Canvas(page).draw_text(u"Choose a tab above to edit this profile.",
                           Rect{kContent.left, 440, kContent.right, 470}, palette::font(14),
                           palette::kMutedText, {platform::TextAlign::center, true});
}

Color GlyphColor(ArtState state) {
    return state == ArtState::disabled ? palette::kDisabled : palette::kText;
}

void DrawArrow(Bitmap& page, const Rect& rect, bool back, ArtState state) {
    const double cx = rect.left + rect.width() / 2.0;
    const double cy = rect.top + rect.height() / 2.0;
    // d mirrors the triangle. For back, the two base corners sit 4 pixels right of centre and the
    // tip 4 pixels left, so it points left; forward points right.
    const double d = back ? 1 : -1;
    const double corners[6] = {cx + 4 * d, cy - 7, cx + 4 * d, cy + 7, cx - 4 * d, cy};
    fill_triangle(page, corners, GlyphColor(state));
}

// Normal and disabled draw nothing, so the band behind the tab shows through. Down adds a 3-pixel
// accent bar on the tab's bottom edge, 12 pixels in from each side.
void DrawTab(Bitmap& page, const Rect& rect, ArtState state) {
    if (state == ArtState::over) {
        fill_round_rect(page, rect, 6, palette::kSurfaceHover);
    } else if (state == ArtState::down) {
        fill_round_rect(page, rect, 6, palette::kSurface);
        Canvas(page).fill({rect.left + 12, rect.bottom - 3, rect.right - 12, rect.bottom},
                          palette::kAccent);
    }
}

void DrawMode(Bitmap& page, const Rect& rect, ArtState state) {
    // The face sits 2 pixels inside the button rectangle. Down fills it with the dark accent and
    // an accent outline; the other states use the surface colours.
    const Rect face = rect.inflated(-2, -2);
    if (state == ArtState::down) {
        fill_round_rect(page, face, 8, palette::kAccentDown);
        stroke_round_rect(page, face, 8, 1, palette::kAccentHover);
        return;
    }
    fill_round_rect(page, face, 8,
                    state == ArtState::over ? palette::kSurfaceHover : palette::kSurface);
    stroke_round_rect(page, face, 8, 1, palette::kOutline);
}

void DrawDropdown(Bitmap& page, const Rect& rect, ArtState state) {
    draw_button(page, rect, ButtonRole::secondary, state);
    // A downward triangle, 10 wide and 6 tall, centred 18 pixels left of the right edge.
    const double x = rect.right - 18;
    const double y = rect.top + rect.height() / 2.0;
    const double corners[6] = {x - 5, y - 3, x + 5, y - 3, x, y + 3};
    fill_triangle(page, corners, palette::kMutedText);
}

void DrawLink(Bitmap& page, const Rect& rect, ArtState state) {
    // Only over and down get a background.
    if (state != ArtState::normal && state != ArtState::disabled) {
        fill_round_rect(page, rect, 6, palette::kSurface);
    }
    const double cx = rect.left + 16;
    const double cy = rect.top + rect.height() / 2.0;
    stroke_circle(page, cx, cy, 7, 1.5, palette::kAccentHover);
    // A 14-pixel line through the circle's centre, whose coordinates are truncated to int for the
    // fill.
    Canvas(page).fill({static_cast<int>(cx) - 7, static_cast<int>(cy), static_cast<int>(cx) + 7,
                       static_cast<int>(cy) + 1},
                      palette::kAccentHover);
}

// For example, BUTTON_OK in the disabled state is shown as normal, while BUTTON_PREVIOUS stays
// disabled and its arrow takes kDisabled.
void DrawButton(Bitmap& page, const PageButton& button, ArtState state) {
    const bool arrow = button.look == Look::back || button.look == Look::forward;
    // Only the device arrows have a disabled look; the other buttons never turn disabled.
    const ArtState shown = state == ArtState::disabled && !arrow ? ArtState::normal : state;
    switch (button.look) {
    case Look::primary:
        return draw_button(page, button.rect, ButtonRole::primary, shown);
    case Look::secondary:
        return draw_button(page, button.rect, ButtonRole::secondary, shown);
    case Look::tab:
        return DrawTab(page, button.rect, shown);
    case Look::mode:
        return DrawMode(page, button.rect, shown);
    case Look::dropdown:
        return DrawDropdown(page, button.rect, shown);
    case Look::link:
        return DrawLink(page, button.rect, shown);
    case Look::minimise:
        return draw_window_button(page, button.rect, WindowButton::minimise, shown);
    case Look::close:
        return draw_window_button(page, button.rect, WindowButton::close, shown);
    case Look::back:
    case Look::forward:
        // Over and down add a hover background behind the arrow.
        if (shown == ArtState::over || shown == ArtState::down) {
            fill_round_rect(page, button.rect, 6, palette::kSurfaceHover);
        }
        return DrawArrow(page, button.rect, button.look == Look::back, shown);
    }
}

} // namespace

std::span<const PageButton> PageButtons() {
    // The span views the static table, so it stays valid for the whole program.
    return kButtons;
}

Bitmap DrawPageMask() {
    Bitmap mask(kSize);
    // The mask starts white everywhere, then a black rounded rectangle of the full size leaves
    // only the four corners outside kCornerRadius white.
    Canvas(mask).fill(mask.bounds(), platform::rgb(0xFF, 0xFF, 0xFF));
    fill_round_rect(mask, mask.bounds(), kCornerRadius, platform::rgb(0, 0, 0));
    return mask;
}

// Buttons go last so that they lie over the frame, sidebar and content drawings.
Bitmap DrawPage(ArtState state) {
    Bitmap page(kSize);
    DrawFrame(page);
    DrawSidebar(page);
    DrawContent(page);
    for (const PageButton& button : kButtons) {
        DrawButton(page, button, state);
    }
    return page;
}

Bitmap DrawDefaultProfilePicture() {
    Bitmap picture(kProfilePictureSize);
    Canvas canvas(picture);
    canvas.fill(picture.bounds(), palette::kSurface);
    // Each row gets its own shade: green rises by one every 6 rows and blue every 3. Row 60, for
    // example, is 0x2A, 0x39, 0x4B.
    for (int y = 0; y < picture.height(); ++y) {
        const Color shade = platform::rgb(0x2A, static_cast<uint8_t>(0x2F + y / 6),
                                          static_cast<uint8_t>(0x37 + y / 3));
        canvas.fill({0, y, picture.width(), y + 1}, shade);
    }
    fill_round_rect(picture, {40, 38, 120, 82}, 8, palette::kAccent);
    // Two rows of four key caps, each 12 by 10, start every 16 pixels from x 50, inside the accent
    // tile that spans 40 to 120.
    for (int column = 0; column < 4; ++column) {
        const int left = 50 + column * 16;
        fill_round_rect(picture, {left, 48, left + 12, 58}, 2, palette::kText);
        fill_round_rect(picture, {left, 62, left + 12, 72}, 2, palette::kText);
    }
    return picture;
}

} // namespace skingen
