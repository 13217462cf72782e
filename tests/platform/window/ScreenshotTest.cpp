/*
 * Builds a 280 x 200 dialog holding one of each standard control in a set state, takes a headless
 * screenshot and compares it with a stored reference PNG. close_enough allows small per-channel
 * differences in most pixels and larger ones in a small share. The shot is saved first, so a
 * failing run leaves a picture to compare with the reference.
 */
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Button.h"
#include "platform/window/EditField.h"
#include "platform/window/Input.h"
#include "platform/window/Label.h"
#include "platform/window/ListBox.h"
#include "platform/window/ListView.h"
#include "platform/window/ScrollBar.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pixels may differ by this much in a channel (font rendering versions), and this share of the
// pixels may differ by more.
constexpr int kChannelTolerance = 24;
// For the 280 x 200 dialog that is 0.01 * 56000 = 560 pixels that may exceed the channel
// tolerance.
constexpr double kPixelShare = 0.01;

bool close_enough(const Bitmap& shot, const Bitmap& reference) {
    // A size mismatch fails at once, which also keeps the pixel loops inside both bitmaps.
    if (shot.size() != reference.size()) {
        return false;
    }
    size_t differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const Color a = shot.color_at(x, y);
            const Color b = reference.color_at(x, y);
            // Only the worst of the four channels counts, alpha included. A pixel with a
            // difference of 30 in red and none elsewhere is one differing pixel.
            const int worst = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                        std::abs(a.b - b.b), std::abs(a.a - b.a)});
            differing += worst > kChannelTolerance ? 1 : 0;
        }
    }
    return differing <= kPixelShare * shot.width() * shot.height();
}

} // namespace

TEST(Screenshot, ASmallDialogWithEveryControlLooksAsReviewed) {
    HeadlessDisplay display;
    Window dialog;
    dialog.create(nullptr, u"Controls", Rect::from_xywh(0, 0, 280, 200), true);
    Label label;
    label.make(&dialog, u"Macro name:", Rect::from_xywh(10, 10, 80, 22));
    EditField edit;
    edit.make(&dialog, 1, Rect::from_xywh(95, 10, 175, 22));
    edit.set_text(u"Macro 1");
    ListBox list;
    list.make(&dialog, 2, Rect::from_xywh(10, 40, 100, 74));
    for (const char16_t* text : {u"Delay", u"Absolute", u"Relative", u"Delay time", u"Key"}) {
        list.add_item(text);
    }
    list.set_selection(1);
    ScrollBar bar(ScrollBar::Orientation::vertical);
    bar.make(&dialog, 3, Rect::from_xywh(110, 40, 16, 74));
    bar.set_range(0, 4, 4);
    ListView view;
    view.make(&dialog, 4, Rect::from_xywh(135, 40, 135, 74));
    view.add_column(u"Profile", 80);
    view.add_column(u"Key", 50);
    for (const char16_t* name : {u"Game", u"Office", u"Music"}) {
        view.set_cell(view.add_row(name), 1, u"F1");
    }
    view.select_row(0);
    Button ok, cancel;
    ok.make(&dialog, 5, u"OK", Rect::from_xywh(100, 165, 80, 26));
    cancel.make(&dialog, 6, u"Cancel", Rect::from_xywh(190, 165, 80, 26));
    // The disabled Cancel button and the focused edit field put those two looks into the reference
    // picture.
    cancel.enable(false);
    input::set_focus(&edit);

    const Bitmap shot = display.screenshot(dialog);
    // The PNG is written into the test's working folder before the comparison, so the failure
    // message can point to it.
    ASSERT_TRUE(save_png(shot, u"controls_dialog.png"));
    const Bitmap reference = load_bitmap(HALVRA_REFERENCE_DIR u"/controls_dialog.png");
    EXPECT_TRUE(close_enough(shot, reference))
        << "compare controls_dialog.png in the test's folder with the reference";
}
