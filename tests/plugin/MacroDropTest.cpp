// A macro of the library on the function panel's macro tab, dragged onto a key of the key page
// and applied: the keyboard's macro slot holds the macro's events.
#include "KeepingTabs.h"
#include "PluginFixture.h"
#include "platform/base/Text.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "plugin/FunctionDlg.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/PageTabs.h"
#include "plugin/macros/MacroManageDlg.h"
#include "settings/MacroFile.h"

#include <algorithm>

namespace {

// Takes the integer midpoint of the window's screen rectangle, so clicks and drops land inside the
// control whatever its size.
platform::Point Middle(const platform::Window& window) {
    const platform::Rect rect = window.screen_rect();
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// "Hi" typed and a click, with pauses, as the editor saves a recording.
const MacroEvent kRecorded[] = {{0x80, 0x00, 0x0B}, {0x00, 0x06, 0x0B}, {0x80, 0x08, 0x0C},
                                {0x00, 0x07, 0x0C}, {0x80, 0x0F, 0xB7}, {0x00, 0x05, 0xB7}};

class MacroDropTest : public PluginFixture {
protected:
    // Writes one macro, Hello, into the Greetings group before the test starts, so the library has
    // that group and a macro in its first cell.
    MacroDropTest() {
        // Fixes the US layout, so the recorded events map to the same keys whatever the host
        // keyboard is.
        platform::set_keyboard_map_override(
            std::make_shared<platform::KeyboardMap>(platform::KeyboardMap::us()));
        MacroRecord record{};
        record.repeat = 1;
        // Only the first six event slots are filled; the rest stay as value-initialised by
        // record{}.
        std::ranges::copy(kRecorded, record.events);
        folder_ = platform::path::join(settings::MacrosFolder(), u"Greetings");
        platform::path::create_folders(folder_);
        settings::WriteMacroFile(record, platform::path::join(folder_, u"Hello.macro"));
        app_.SetTabFactory(KeepingTabs);
    }
    // Clears the layout override so later tests go back to the normal keyboard map.
    ~MacroDropTest() override { platform::set_keyboard_map_override(nullptr); }

    // Pumps messages after the click, so the click's effects are visible before the next step.
    void Press(platform::Window& button) {
        display_.click(Middle(button));
        platform::pump_messages();
    }
    // Holds the button on the cell for the drag's delay, then drops on the target.
    void DragMacro(CMacroManageDlg& library, int index, platform::Window& target) {
        const int columns = CXListCtrlExMacro::kColumns;
        // The index runs row by row: index / columns gives the row and the remainder the column,
        // so index 0 is the top-left cell.
        const platform::Rect cell = library.Grid().cell_rect(index / columns, index % columns);
        display_.press(library.Grid().screen_rect().top_left() +
                       platform::Point{cell.left + 20, cell.top + 20});
        // Advancing the test clock by the hold time lets the grid start its drag without real
        // waiting; pumping delivers the timer.
        clock_.advance(CXListCtrlExMacro::kHoldMs);
        platform::pump_messages();
        display_.move_mouse(Middle(target));
        display_.release(Middle(target));
        platform::pump_messages();
    }

    std::u16string folder_;
};

// Looks for the recorded events as one unbroken byte run anywhere in the block, so their offset
// within the slot does not matter.
bool HoldsEvents(const virtualboard::MacroBlock& block) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(kRecorded);
    return std::search(block.begin(), block.end(), bytes, bytes + sizeof kRecorded) != block.end();
}

TEST_F(MacroDropTest, AMacroDraggedFromTheLibraryOntoAKeyReachesTheKeyboardOnApply) {
    StartAgent();
    CPageInfoDlg& page = OpenPage();
    ASSERT_NE(g_panel, nullptr);
    Press(g_panel->TabButton(CFunctionDlg::kTabMacros));
    auto* library = dynamic_cast<CMacroManageDlg*>(g_panel->MacroTab());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->shown_in_tree());
    EXPECT_EQ(library->rect().top_left(), CFunctionDlg::kMacroTabAt);
    EXPECT_EQ(library->CurrentGroup(), u"Greetings");

    constexpr int kKey = 20;
    Press(g_keys->Key(kKey));
    ASSERT_EQ(g_keys->SelectedKey(), kKey);
    DragMacro(*library, 0, g_keys->FuncButton());
    // The drop changes only the page's working settings; the keyboard sees them after Apply.
    const tagBUTTON_INFO& key = page.Settings().Working().profile.keys[kKey];
    EXPECT_EQ(key.kind, KeyKind::function);
    EXPECT_EQ(key.functionCode, 0x200);
    EXPECT_EQ(key.eventCount, 6);
    EXPECT_EQ(platform::array_text(key.macroName, kMacroNameUnits), u"Hello");

    Click(PageButton::apply);
    const auto state = keyboard_.state();
    // Every mode's macro slots are searched, since the test does not depend on which mode or slot
    // receives the macro.
    const bool stored = std::ranges::any_of(state.modes, [](const virtualboard::ModeState& mode) {
        return std::ranges::any_of(mode.macros, HoldsEvents);
    });
    EXPECT_TRUE(stored) << "a macro slot of the keyboard holds the recorded events";
}

} // namespace
