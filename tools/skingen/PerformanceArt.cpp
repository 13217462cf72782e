/*
 * Produces the performance tab's picture in each art state and hands it out as a TabArt.
 * DrawPerformance starts from the shared tab panel and paints the headings, the notes and the
 * slider marks before DrawTabItems paints kItems in the requested state, so the items come last in
 * painting order. The same kItems array is passed into the TabArt, so the item layout and the
 * drawn picture come from one set of rectangles.
 */
#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/TabArt.h"

// The performance tab: polling-rate and rollover choices, the repeat-delay slider with its
// marks, and the test field.
namespace skingen {
namespace {

using platform::Bitmap;
using platform::Rect;
using Look = TabItemLook;

constexpr Rect kSlider = Rect::from_xywh(48, 298, 412, 20);
constexpr int kThumbWidth = 16;
// Three intervals, so the loop below draws four marks, for steps 0 to 3.
constexpr int kDelaySteps = 3;

const TabItem kItems[] = {
    {u"BUTTON_POLLING_1", Rect::from_xywh(48, 64, 130, 40), Look::choice, u"125 Hz"},
    {u"BUTTON_POLLING_2", Rect::from_xywh(190, 64, 130, 40), Look::choice, u"250 Hz"},
    {u"BUTTON_POLLING_3", Rect::from_xywh(332, 64, 130, 40), Look::choice, u"500 Hz"},
    {u"BUTTON_POLLING_4", Rect::from_xywh(474, 64, 130, 40), Look::choice, u"1000 Hz"},
    {u"BUTTON_6_KEY", Rect::from_xywh(48, 168, 200, 40), Look::choice, u"6-key rollover"},
    {u"BUTTON_N_KEY", Rect::from_xywh(260, 168, 200, 40), Look::choice, u"N-key rollover"},
    {u"SLIDER_REPEAT_DELAY", kSlider, Look::slider, u""},
    {u"EDIT_REPEAT_TEST", Rect::from_xywh(48, 388, 170, 32), Look::label, u"Try key repeat:"},
    {u"EDIT_TEST", Rect{226, 390, 604, 418}, Look::rect, u""},
};

// One mark under each slider position, where the thumb's middle stops.
void DrawDelayMarks(Bitmap& tab) {
    platform::Canvas canvas(tab);
    // The thumb's middle can only move from left + 8 to right - 8, so travel is 412 - 16 = 396.
    // Multiplying before dividing gives offsets 0, 132, 264 and 396, so the marks land at x = 56,
    // 188, 320 and 452 without rounding building up.
    const int travel = kSlider.width() - kThumbWidth;
    for (int step = 0; step <= kDelaySteps; ++step) {
        const int x = kSlider.left + kThumbWidth / 2 + step * travel / kDelaySteps;
        // Each mark is one pixel wide and six tall, starting four pixels under the slider's bottom
        // edge, at y 322 to 328.
        canvas.fill({x, kSlider.bottom + 4, x + 1, kSlider.bottom + 10}, palette::kOutline);
    }
    const auto style = palette::font(11);
    // The slider's left end is labelled as the long delay and its right end as the short one, 12
    // pixels under the slider.
    canvas.draw_text(u"Long", Rect::from_xywh(kSlider.left, kSlider.bottom + 12, 100, 16), style,
                     palette::kMutedText, {platform::TextAlign::left, true});
    canvas.draw_text(u"Short", Rect::from_xywh(kSlider.right - 100, kSlider.bottom + 12, 100, 16),
                     style, palette::kMutedText, {platform::TextAlign::right, true});
}

void DrawNotes(Bitmap& tab) {
    platform::Canvas canvas(tab);
    const auto style = palette::font(12);
    canvas.draw_text(u"How often the keyboard reports to the computer.",
                     Rect::from_xywh(48, 112, 600, 18), style, palette::kMutedText,
                     {platform::TextAlign::left, true});
    canvas.draw_text(u"N-key rollover registers every key held down at once.",
                     Rect::from_xywh(48, 216, 600, 18), style, palette::kMutedText,
                     {platform::TextAlign::left, true});
    canvas.draw_text(u"The wait before a held key starts repeating.",
                     Rect::from_xywh(48, 272, 600, 18), style, palette::kMutedText,
                     {platform::TextAlign::left, true});
}

Bitmap DrawPerformance(ArtState state) {
    Bitmap tab = DrawTabPanel();
    DrawTabHeading(tab, u"USB POLLING RATE", {48, 36});
    DrawTabHeading(tab, u"KEY ROLLOVER", {48, 140});
    DrawTabHeading(tab, u"KEY REPEAT DELAY", {48, 252});
    DrawNotes(tab);
    DrawDelayMarks(tab);
    DrawTabItems(tab, kItems, state);
    return tab;
}

} // namespace

// Built once on the first call as a function-local static, then returned by reference on every
// later call.
const TabArt& PerformanceTabArt() {
    static const TabArt art{u"PERFORMANCE", u"performance", kItems, DrawPerformance};
    return art;
}

} // namespace skingen
