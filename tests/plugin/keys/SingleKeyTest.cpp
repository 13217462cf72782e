/*
 * Drives the CSingleKey capture dialog on a headless display. KeyPage builds an active owner
 * window of the plug-in module, forces the US keyboard map and supplies the generated skins and
 * key names. Keys reach the dialog as suite::kMsgHookKey messages carrying a virtual key and hook
 * flags, while OK, Cancel, Enter and Escape come through simulated clicks and presses. Run queues
 * the user's actions on the ModalScript before DoModal, so they play inside the modal loop.
 * KeyCount and Events are read after the loop returns.
 */
#include "plugin/keys/SingleKey.h"

#include "GeneratedSkins.h"
#include "ScreenshotReference.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/keys/KeyNames.h"
#include "suite/Messages.h"
#include "tests/support/ModalScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
namespace vk = platform::vk;

// The key page's part: an owner window of the plug-in's module, the plug-in's generated files
// (without the hook library, so only the keys a test hands the dialog arrive) and the US layout.
struct KeyPage {
    // Declared first, so the display is built before owner and destroyed after it.
    platform::HeadlessDisplay display;
    platform::Window owner;
    ModalScript script;
    // Reads its table from the generated plug-in folder, the same folder Files hands the dialog.
    KeyNames names{GeneratedSkins::get().plugin};

    KeyPage() {
        // Installing the US layout as the map override keeps captions and device codes in these
        // tests independent of the host layout. The destructor resets it to nullptr for later
        // tests.
        platform::set_keyboard_map_override(
            std::make_shared<platform::KeyboardMap>(platform::KeyboardMap::us()));
        owner.set_module(&GeneratedSkins::get().plugin_module);
        // The owner rectangle (100, 50, 800 by 500) is what the centring test computes its
        // expected position from.
        owner.create(nullptr, u"key page", Rect::from_xywh(100, 50, 800, 500), true);
        platform::input::activate(owner);
    }
    ~KeyPage() { platform::set_keyboard_map_override(nullptr); }

    SingleKeyFiles Files() {
        return {&GeneratedSkins::get().plugin_skins, GeneratedSkins::get().plugin, &names};
    }
    // Runs the dialog while `user` plays; answers its result.
    int Run(CSingleKey& dialog, const std::function<void(CSingleKey&)>& user) {
        // The dialog must exist before the script is queued. The queued step runs once DoModal's
        // loop is going, and DoModal's answer is the test's result.
        EXPECT_TRUE(dialog.CreateDialog());
        script.then([&] { user(dialog); });
        return dialog.DoModal();
    }
    Point CenterOf(platform::Window& button) {
        const Rect r = button.screen_rect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

// The flags carry hook bits: 0x80 marks a release and 0x01 an extended key, as the right Windows
// key's 1 and 0x81 show below.
void Key(CSingleKey& dialog, uint32_t virtual_key, platform::LParam flags) {
    dialog.send(suite::kMsgHookKey, virtual_key, flags);
}

TEST(SingleKey, CapturesACombinationInSlotOrderAndHandsBackItsEventsOnOk) {
    KeyPage page;
    CSingleKey dialog(&page.owner, page.Files());
    std::u16string shown;
    const int result = page.Run(dialog, [&](CSingleKey& d) {
        EXPECT_EQ(d.SelectButton().Caption().text, u"Press a key or a key combination");
        Key(d, vk::left_control, 0);
        Key(d, vk::left_shift, 0);
        Key(d, 'A', 0);
        // Read while all three keys are down. Left Shift comes before Left Ctrl although Control
        // was pressed first, so the caption follows the dialog's slots, not the press order.
        shown = d.SelectButton().Caption().text;
        Key(d, 'A', 0x80);
        Key(d, vk::left_shift, 0x80);
        page.display.click(page.CenterOf(d.OkButton()));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, u"Left Shift + Left Ctrl + A");
    ASSERT_EQ(dialog.KeyCount(), 3u);
    // Events hold a press for each captured key in slot order, then the releases in reverse,
    // Control's included though it was never released. b0 0x80 marks the presses, b1 is 5
    // throughout, b2 holds the device code, and slot 6 stays empty.
    const uint8_t codes[] = {0xE1, 0xE0, 0x04, 0x04, 0xE0, 0xE1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.Events()[i].b0, i < 3 ? 0x80 : 0x00) << i;
        EXPECT_EQ(dialog.Events()[i].b1, 5) << i;
        EXPECT_EQ(dialog.Events()[i].b2, codes[i]) << i;
    }
    EXPECT_EQ(dialog.Events()[6].b2, 0);
    // The owner, disabled while the dialog is modal (checked in the centring test), is enabled
    // again once it ends.
    EXPECT_TRUE(page.owner.enabled());
}

// Result 1 needs OK or Enter with at least one key captured. Everything else here gives 2 with
// KeyCount zero, including Cancel after a capture.
TEST(SingleKey, EndsWithOkOnlyWhenSomethingWasCaptured) {
    KeyPage page;
    const struct {
        const char* what;
        std::function<void(KeyPage&, CSingleKey&)> user;
        int result;
        size_t keys;
    } cases[] = {
        {"OK at once", [](KeyPage& p, CSingleKey& d) { p.display.click(p.CenterOf(d.OkButton())); },
         2, 0},
        {"Enter after a capture",
         [](KeyPage& p, CSingleKey& d) {
             // Right Windows with the extended flag is captured, so the Enter that follows ends
             // the dialog with 1.
             Key(d, vk::right_windows, 1);
             p.display.press_key(vk::enter);
         },
         1, 1},
        {"Enter with nothing captured",
         [](KeyPage& p, CSingleKey&) { p.display.press_key(vk::enter); }, 2, 0},
        {"Cancel after a capture",
         [](KeyPage& p, CSingleKey& d) {
             Key(d, 'B', 0);
             p.display.click(p.CenterOf(d.CancelButton()));
         },
         2, 0},
        {"Escape", [](KeyPage& p, CSingleKey&) { p.display.press_key(vk::escape); }, 2, 0},
        {"a volume key only",
         [](KeyPage& p, CSingleKey& d) {
             // Key 0xAF is not captured, so this OK click ends the dialog as if it were empty.
             Key(d, 0xAF, 1);
             p.display.click(p.CenterOf(d.OkButton()));
         },
         2, 0},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case, all sharing the same owner page.
        CSingleKey dialog(&page.owner, page.Files());
        EXPECT_EQ(page.Run(dialog, [&](CSingleKey& d) { c.user(page, d); }), c.result) << c.what;
        EXPECT_EQ(dialog.KeyCount(), c.keys) << c.what;
    }
}

TEST(SingleKey, RightWindowsIsTheOtherKeyAndALaterKeyReplacesIt) {
    KeyPage page;
    CSingleKey dialog(&page.owner, page.Files());
    std::u16string after_windows;
    page.Run(dialog, [&](CSingleKey& d) {
        Key(d, vk::left_windows, 1);
        Key(d, vk::right_windows, 1);
        after_windows = d.SelectButton().Caption().text;
        // Releasing Right Windows (0x81 is release plus extended) and then pressing B puts B in
        // its place. Two keys remain: Left Windows at 0xE3 and B at 0x05.
        Key(d, vk::right_windows, 0x81);
        Key(d, 'B', 0);
        page.display.press_key(vk::enter);
    });
    EXPECT_EQ(after_windows, u"Left Win + Right Win");
    ASSERT_EQ(dialog.KeyCount(), 2u);
    EXPECT_EQ(dialog.Events()[0].b2, 0xE3);
    EXPECT_EQ(dialog.Events()[1].b2, 0x05);
}

// KeyPage's generated files lack the hook library, so building the dialog writes a GetError: line
// to stderr, yet Enter still ends the modal loop with 2.
TEST(SingleKey, WithoutTheHookLibraryItSaysWhyAndStillRuns) {
    KeyPage page;
    testing::internal::CaptureStderr();
    CSingleKey dialog(&page.owner, page.Files());
    const int result = page.Run(dialog, [&](CSingleKey&) { page.display.press_key(vk::enter); });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("GetError:"), std::string::npos) << log;
    EXPECT_EQ(result, 2);
}

TEST(SingleKey, CentredOverItsOwnerAndMovedByItsBackground) {
    KeyPage page;
    CSingleKey dialog(&page.owner, page.Files());
    Rect shown;
    Rect moved;
    page.Run(dialog, [&](CSingleKey& d) {
        shown = d.rect();
        EXPECT_FALSE(page.owner.enabled());
        // 140 pixels down the 196-pixel dialog is its background. Dragging there by (25, -20)
        // moves the whole dialog by the same offset.
        const Point grab = shown.top_left() + Point{10, 140};
        page.display.drag(grab, grab + Point{25, -20});
        moved = d.rect();
        page.display.press_key(vk::escape);
    });
    EXPECT_EQ(dialog.title(), u"OSTREL_SingleKey_Dlg");
    EXPECT_EQ(shown.size(), (platform::Size{400, 196}));
    // Centred over the owner: 100 + (800 - 400) / 2 = 300 across and 50 + (500 - 196) / 2 = 202
    // down.
    EXPECT_EQ(shown.left, 100 + (800 - 400) / 2);
    EXPECT_EQ(shown.top, 50 + (500 - 196) / 2);
    EXPECT_EQ(moved, shown.translated(25, -20));
}

TEST(GeneratedKeyNames, NameEveryKeyOfTheNamedSet) {
    KeyNames names(GeneratedSkins::get().plugin);
    const platform::KeyboardMap& us = platform::KeyboardMap::us();
    // Scans up to 0x207, the highest code in the named set, so each named key is checked against
    // the generated table and none may fall back to VK:.
    for (uint32_t vk = 0; vk <= 0x207; ++vk) {
        if (KeyNames::IsNamedKey(vk)) {
            EXPECT_EQ(names.Name(vk, us).find(u"VK:"), std::u16string::npos) << std::hex << vk;
        }
    }
    EXPECT_EQ(names.Name(0xA0, us), u"Left Shift");
    EXPECT_EQ(names.DeviceCodeName(0x58, us), u"Num Enter");
}

TEST(SingleKey, Screenshot) {
    KeyPage page;
    CSingleKey dialog(&page.owner, page.Files());
    ASSERT_TRUE(dialog.CreateDialog());
    dialog.show(true);
    // CompareWithReference answers an empty string when the screenshot matches the stored image.
    EXPECT_EQ(CompareWithReference("single_key_empty", page.display.screenshot(dialog)), "");
    // Keys sent outside Run still reach the shown dialog, so the second image has three captured
    // keys in its caption.
    Key(dialog, vk::left_control, 0);
    Key(dialog, vk::left_menu, 0);
    Key(dialog, 0xDE, 0);
    EXPECT_EQ(CompareWithReference("single_key_combination", page.display.screenshot(dialog)), "");
}

} // namespace
