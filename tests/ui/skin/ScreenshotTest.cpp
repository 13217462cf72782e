/*
 * Renders warning dialogs and a row of skinned buttons on a headless display and checks each
 * picture against its reviewed reference. The dialogs take their files from the shared generated
 * modules. The button row draws its own faces with the generator's art, one picture per state, and
 * cuts each button's faces from those pictures at the button's slot.
 */
#include "GeneratedSkins.h"
#include "ScreenshotReference.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "tools/skingen/ButtonArt.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/WarningDlg.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;

TEST(Screenshots, WarningDialogs) {
    platform::HeadlessDisplay display;
    struct Case {
        const char* name;
        bool hub;
        int32_t type;
    };
    const Case cases[] = {
        {"warning_hub_0", true, 0}, {"warning_5", false, 5}, {"warning_9", false, 9}};
    // Each case gets a fresh owner and dialog, and both are gone before the next case.
    for (const Case& c : cases) {
        // A hidden owner of the module: the dialog takes its files from it and centres on the
        // screen, as it does for an owner that is not shown.
        platform::Window owner;
        GeneratedSkins& skins = GeneratedSkins::get();
        owner.set_module(c.hub ? &skins.hub_module : &skins.plugin_module);
        owner.create(nullptr, u"owner", Rect::from_xywh(0, 0, 10, 10), false);
        CWarningDlg dialog(&owner, c.type);
        ASSERT_TRUE(dialog.CreateDialog());
        dialog.show(true);
        EXPECT_EQ(CompareWithReference(c.name, display.screenshot(dialog)), "");
    }
}

// Six buttons on a dark panel, their faces cut from pictures of the generator's button art:
// normal, hover, pressed, disabled, and a toggle button checked and unchecked.
struct ButtonRow {
    static constexpr int kCount = 6;
    platform::HeadlessDisplay display;
    // In normal, over, down, disabled order, the order the SkinSet below takes them in.
    Bitmap pictures[4];
    platform::Window panel;
    CBitmapBtn buttons[kCount];

    ButtonRow() {
        const skingen::ArtState states[] = {skingen::ArtState::normal, skingen::ArtState::over,
                                            skingen::ArtState::down, skingen::ArtState::disabled};
        for (int s = 0; s < 4; ++s) {
            // Width 6 * 96 + 16 = 592 gives a 16-pixel margin and 96 pixels per slot, leaving 12
            // pixels to the right of the last button (496 to 580).
            pictures[s] = Bitmap(kCount * 96 + 16, 56, platform::rgb(0x1B, 0x1E, 0x24));
            for (int i = 0; i < kCount; ++i) {
                // Only the first button uses the primary role.
                skingen::draw_button(pictures[s], slot(i),
                                     i == 0 ? skingen::ButtonRole::primary
                                            : skingen::ButtonRole::secondary,
                                     states[s]);
            }
        }
        panel.set_module(&GeneratedSkins::get().plugin_module);
        panel.create(nullptr, u"buttons", Rect::from_xywh(0, 0, pictures[0].width(), 56), true);
        const char16_t* captions[] = {u"Normal", u"Hover", u"Pressed", u"Disabled", u"On", u"Off"};
        // The offsets stay zero and cutting is not relative, so each face is cut from the same
        // place as its button's slot.
        const SkinSet skins{&pictures[0], &pictures[1], &pictures[2], &pictures[3]};
        for (int i = 0; i < kCount; ++i) {
            buttons[i].Create(panel, slot(i), i + 1);
            buttons[i].SetFaces(CutFaces(skins, slot(i)));
            buttons[i].SetCaption(captions[i]);
        }
        buttons[3].enable(false);
        buttons[4].SetToggle(true);
        buttons[4].SetCheck(true);
        buttons[5].SetToggle(true);
        platform::input::activate(panel);
    }
    // Buttons are 84 by 30 and 96 pixels apart (12-pixel gaps), with their top at 13 in the
    // 56-high panel; center adds half of 84 and 30.
    static Rect slot(int i) { return Rect::from_xywh(16 + i * 96, 13, 84, 30); }
    static Point center(int i) { return {slot(i).left + 42, slot(i).top + 15}; }
};

TEST(Screenshots, ButtonRowInEachState) {
    ButtonRow row;
    // The base shot has no mouse over any button. The hover and pressed looks are pasted into
    // their slots from later shots, so one picture holds all states.
    Bitmap shot = row.display.screenshot(row.panel);
    platform::Canvas canvas(shot);
    row.display.move_mouse(ButtonRow::center(1));
    canvas.copy(row.display.screenshot(row.panel), ButtonRow::slot(1),
                ButtonRow::slot(1).top_left());
    row.display.press(ButtonRow::center(2));
    canvas.copy(row.display.screenshot(row.panel), ButtonRow::slot(2),
                ButtonRow::slot(2).top_left());
    // The toggle buttons keep their look while pressed: unchecked stays normal.
    row.display.release(ButtonRow::center(2));
    row.display.press(ButtonRow::center(5));
    const Bitmap pressed_toggle = row.display.screenshot(row.panel);
    // Slot 5 is the unchecked toggle; held down, it must match its unpressed look in the base
    // shot.
    EXPECT_EQ(pressed_toggle.cropped(ButtonRow::slot(5)), shot.cropped(ButtonRow::slot(5)));
    row.display.release(ButtonRow::center(5));
    EXPECT_EQ(CompareWithReference("button_row", shot), "");
}

} // namespace
