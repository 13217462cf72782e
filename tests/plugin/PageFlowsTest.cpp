// The settings page as the user sees and drives it, every control found where the description
// files place it: the mode colour bars, the brightness cells, the pop-ups that every command
// closes, the category menu's place, the trash under a drag, and Reset in the profile manager.
#include "FlowsFixture.h"
#include "platform/base/Text.h"
#include "platform/gfx/Bitmap.h"
#include "settings/ConfigFile.h"
#include "settings/MacroFile.h"
#include "suite/Messages.h"
#include "suite/WarningKinds.h"
#include "tools/skingen/Palette.h"
#include "ui/skin/WarningDlg.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::Point;
using platform::Rect;

// The warning that asks before a profile is reset.
constexpr int32_t kResetWarning = 4;

// A mode colour as the page shows it for a mode that is not current: c - 5 * (c div 10).
Color Dimmed(Color color) {
    auto dim = [](uint8_t c) { return static_cast<uint8_t>(c - 5 * (c / 10)); };
    return {dim(color.r), dim(color.g), dim(color.b), 255};
}

// The red that frames the keyboard's brightness level (COLORREF 0x1C01EB).
constexpr Color kLevelFrame = platform::rgb(0xEB, 0x01, 0x1C);

// The bounding box of the pixels of a colour inside an area of a picture; empty when none.
Rect BoxOf(const platform::Bitmap& picture, const Rect& area, Color colour) {
    Rect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (picture.color_at(x, y) == colour) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box.left < box.right ? box : Rect{};
}

// How many lit bars a brightness cell of the skin shows: runs of the lit colour along a row
// that crosses all four bars, just above their common foot.
int LitBars(const platform::Bitmap& picture, const Rect& cell) {
    const int y = cell.bottom - 12;
    int bars = 0;
    bool in_bar = false;
    for (int x = cell.left; x < cell.right; ++x) {
        const bool lit = picture.color_at(x, y) == skingen::palette::kAccentHover;
        bars += lit && !in_bar ? 1 : 0;
        in_bar = lit;
    }
    return bars;
}

class PageFlows : public FlowsFixture {
protected:
    // Keeps what the hub shows now for a person to look at.
    void SaveScreenshot(const char16_t* name) {
        const std::u16string folder = platform::path::from_native(HALVRA_SCREENSHOT_OUT);
        ASSERT_TRUE(platform::path::create_folders(folder));
        EXPECT_TRUE(display_.save_png(hub_, platform::path::join(folder, name)));
    }
    // A fourth profile that no mode uses, so the profile button has a list to open.
    static void AddSpareProfile() {
        tagPROFILE_ICONINFO spare{};
        settings::ResetDescriptor(spare, 3);
        ASSERT_TRUE(settings::WriteDescriptor(spare, 3));
        ASSERT_TRUE(settings::WriteListSize(4));
    }
    bool AnyPopUp() { return app_.Popups().ProfileList() || app_.Popups().Menu(); }
    // Holds the left button down over a point, as a drag in progress does.
    void MoveHeld(Point to) {
        display_.move_mouse(to);
        platform::pump_messages();
    }
};

// Under each mode button lies its colour bar: the mode's profile colour, full for the current
// mode and dimmed for the others. Each mode has its own colour, so bars that changed places or
// a current mode drawn dimmed show.
TEST_F(PageFlows, TheBarUnderEachModeButtonShowsItsColourFullOnlyWhileItsModeIsCurrent) {
    const uint32_t colours[] = {0x0000FF, 0x00C800, 0x960000}; // red, green, blue (COLORREF)
    OpenPage(); // a first page writes the default settings
    app_.UnIntialPageInfo();
    for (int mode = 0; mode < 3; ++mode) {
        tagPROFILE_ICONINFO descriptor{};
        settings::ResetDescriptor(descriptor, mode);
        descriptor.ProfileColor = colours[mode];
        ASSERT_TRUE(settings::WriteDescriptor(descriptor, mode));
    }
    OpenPage();
    const std::string buttons[] = {"BUTTON_MODE_1", "BUTTON_MODE_2", "BUTTON_MODE_3"};
    for (int current = 0; current < 3; ++current) {
        ClickAt(PageControl(buttons[current]));
        const platform::Bitmap shot = display_.screenshot(hub_);
        for (int mode = 0; mode < 3; ++mode) {
            const LayoutBox button = Box("MAIN", buttons[mode]);
            const Color full = Color::from_colorref(colours[mode]);
            EXPECT_EQ(shot.color_at(button.middle_x(), button.bottom() + 6),
                      mode == current ? full : Dimmed(full))
                << "mode " << mode + 1 << " while mode " << current + 1 << " is current";
        }
    }
}

// The lighting tab frames in red the cell that shows the keyboard's brightness: the skin draws
// each level as that many lit bars, so the frame must sit on the cell with as many lit bars as
// the level the agent reported (level 0: the cell without any).
TEST_F(PageFlows, TheRedFrameSitsOnTheCellThatShowsTheReportedLevel) {
    CPageInfoDlg& page = OpenPage();
    ClickAt(PageControl("BUTTON_LIGHT"));
    const Rect tab = Rect::from_xywh(kTabOrigin.x, kTabOrigin.y, 600, 200);
    std::vector<int> lefts;
    for (int level = 0; level < 5; ++level) {
        platform::desktop::post(page.handle(), suite::kMsgBrightness, level);
        platform::pump_messages();
        const platform::Bitmap shot = display_.screenshot(hub_);
        const Rect frame = BoxOf(shot, tab, kLevelFrame);
        ASSERT_FALSE(frame.is_empty()) << "no frame for level " << level;
        EXPECT_EQ(LitBars(shot, frame), level) << "the frame for level " << level;
        lefts.push_back(frame.left);
    }
    SaveScreenshot(u"flows_brightness_4.png");
    // From left to right the cells show the levels 3, 4, 0, 1, 2.
    EXPECT_TRUE(lefts[3] < lefts[4] && lefts[4] < lefts[0] && lefts[0] < lefts[1] &&
                lefts[1] < lefts[2]);
    platform::desktop::post(page.handle(), suite::kMsgBrightness, 7);
    platform::pump_messages();
    EXPECT_TRUE(BoxOf(display_.screenshot(hub_), tab, kLevelFrame).is_empty())
        << "a level outside 0 to 4 frames no cell";
}

// The category menu drops from the category button: its top-left corner at the button's left
// edge, 2 pixels above its bottom edge.
TEST_F(PageFlows, TheCategoryMenuOpensAtTheCategoryButtonsLeftEdgeJustAboveItsFoot) {
    OpenPage();
    const LayoutBox button = Box("FUNCTION_DLG", "BUTTON_ADV_LIST");
    const Point corner = PanelOrigin() + Point{button.left, button.bottom() - 2};
    ClickAt(PanelControl("BUTTON_ADV_LIST", "FUNCTION_DLG"));
    platform::Window* menu = platform::input::window_at(corner + Point{1, 1});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->top_level(), app_.Popups().Menu()) << "the menu covers the corner";
    EXPECT_EQ(menu->top_level()->screen_rect().top_left(), corner);
}

// Each pop-up (the page's profile list, the panel's category menu, the library's group
// drop-down) closes at the next command of the page, the panel or the library and at a press on
// the page's surface; a command of the key page closes the category menu.
TEST_F(PageFlows, EveryCommandClosesTheOpenPopUp) {
    ASSERT_NO_FATAL_FAILURE(AddSpareProfile());
    for (const char16_t* group : {u"Alpha", u"Beta"}) {
        ASSERT_TRUE(
            platform::path::create_folders(platform::path::join(settings::MacrosFolder(), group)));
    }
    OpenPage();
    struct PopUp {
        const char* name;
        const char* panel_tab; // the panel's tab the opener is on
        std::function<Point()> opener;
    };
    const PopUp popups[] = {
        {"profile list", "BUTTON_ADVANCE", [&] { return PageControl("BUTTON_PROFILE"); }},
        {"category menu", "BUTTON_ADVANCE",
         [&] { return PanelControl("BUTTON_ADV_LIST", "FUNCTION_DLG"); }},
        {"group drop-down", "BUTTON_MACRO", [&] { return LibraryControl("BUTTON_GROUP_LIST"); }},
    };
    struct Command {
        const char* name;
        std::function<Point()> where;
        bool menu_only = false; // the key page closes only the menu slot
    };
    auto key_page = [&](const std::string& file, const std::string& section,
                        const std::string& item) {
        return MiddleOf(Layout().Box(file, section, item), PageOrigin() + kTabOrigin);
    };
    const Command commands[] = {
        {"page APPLY", [&] { return PageControl("BUTTON_APPLY"); }},
        {"page mode 1", [&] { return PageControl("BUTTON_MODE_1"); }},
        {"page PROFILE", [&] { return PageControl("BUTTON_PROFILE"); }},
        {"page lighting tab", [&] { return PageControl("BUTTON_LIGHT"); }},
        {"page surface",
         [&] {
             return PageOrigin() + Point{600, 560};
         }},
        {"panel function tab", [&] { return PanelControl("BUTTON_ADVANCE", "FUNCTION_DLG"); }},
        {"panel macro tab", [&] { return PanelControl("BUTTON_MACRO", "FUNCTION_DLG"); }},
        // Copies the current group under a new name and makes the copy current.
        {"library copy group", [&] { return LibraryControl("BUTTON_COPY_MACRO"); }},
        {"key page key", [&] { return key_page("KeyboardButtons.xml", "KEYBOARD", "BUTTON_2"); },
         true},
        {"key page kind button",
         [&] { return key_page("Buttons.xml", "KEY_ASSIGNMENT", "BUTTON_FUNC_SEL_1"); }, true},
    };
    for (const PopUp& popup : popups) {
        for (const Command& command : commands) {
            const bool library_command = std::string(command.name).rfind("library", 0) == 0;
            if (library_command && std::string(popup.panel_tab) != "BUTTON_MACRO") {
                continue; // the library shows only on the macro tab
            }
            ClickAt(PageControl("BUTTON_ASSIGN"));
            ClickAt(PanelControl(popup.panel_tab, "FUNCTION_DLG"));
            ClickAt(popup.opener());
            ASSERT_TRUE(AnyPopUp()) << popup.name << " did not open";
            ClickAt(command.where());
            EXPECT_EQ(app_.Popups().Menu(), nullptr) << popup.name << ", " << command.name;
            if (!command.menu_only) {
                // PROFILE too: a click that closed a pop-up opens no list.
                EXPECT_EQ(app_.Popups().ProfileList(), nullptr)
                    << popup.name << ", " << command.name;
            }
            app_.Popups().CloseAll();
        }
    }
}

// Dragging the key's assignment over the trash lights the trash while the value hovers there
// and puts it out when the value leaves; the drop waits 100 ms before it resets the key.
TEST_F(PageFlows, TheTrashLightsUnderAHoveringValueAndTheDropWaits100Ms) {
    CPageInfoDlg& page = OpenPage();
    const tagBUTTON_INFO& key = page.Settings().Working().profile.keys[0]; // selected at set-up
    display_.drag(PanelControl("BUTTON_MODE_2", "FUNC_Mode_switch"),
                  PageControl("BUTTON_FUNC", "KEY_ASSIGNMENT"));
    platform::pump_messages();
    ASSERT_EQ(key.functionCode, 0x102) << "the assignment to drag away";

    const LayoutBox trash_box = Box("KEY_ASSIGNMENT", "BUTTON_TRASH");
    const Rect trash = Rect::from_xywh(kTabOrigin.x + trash_box.left, kTabOrigin.y + trash_box.top,
                                       trash_box.width, trash_box.height);
    const Point over_trash = PageControl("BUTTON_TRASH", "KEY_ASSIGNMENT");
    const Point beside_trash = over_trash + Point{0, 90};
    auto trash_look = [&] { return display_.screenshot(hub_).cropped(trash); };
    const platform::Bitmap unlit = trash_look();

    const Point func = PageControl("BUTTON_FUNC", "KEY_ASSIGNMENT");
    display_.press(func);
    for (const Point step : {func + Point{6, 6}, func + Point{60, 20}, over_trash}) {
        MoveHeld(step);
    }
    const platform::Bitmap lit = trash_look();
    SaveScreenshot(u"flows_trash_lit.png");
    EXPECT_NE(lit, unlit) << "the trash lights while the value hovers over it";
    MoveHeld(beside_trash);
    EXPECT_EQ(trash_look(), unlit) << "and goes out when it leaves";
    MoveHeld(over_trash);
    EXPECT_EQ(trash_look(), lit);

    const uint64_t before = clock_.now_ms();
    display_.release(over_trash);
    platform::pump_messages();
    EXPECT_GE(clock_.now_ms() - before, 100u) << "the drop waits 100 ms";
    EXPECT_EQ(key.kind, KeyKind::factory);
    EXPECT_EQ(key.functionCode, 0);
    display_.move_mouse(PageOrigin() + Point{600, 560});
    EXPECT_EQ(trash_look(), unlit) << "out after the drop";
}

// Reset in the profile manager asks first with warning kind 4; Cancel keeps the profile, OK
// puts its file back to the defaults and clears its picture, and the page shows the defaults.
TEST_F(PageFlows, ResetAsksWithWarningKind4AndOnOkPutsTheProfileBackToItsDefaults) {
    OpenPage(); // a first page writes the default settings
    app_.UnIntialPageInfo();
    auto edited = ReadProfileFile(u"Profile 1");
    edited->keys[5].kind = KeyKind::function;
    edited->keys[5].functionCode = 0x1C5;
    edited->light.switches[0] = 0;
    platform::copy_to_array(edited->linkExe[0], u"/usr/bin/game");
    ASSERT_TRUE(settings::WriteProfile(u"Profile 1", *edited));
    tagPROFILE_ICONINFO descriptor{};
    settings::ResetDescriptor(descriptor, 0);
    platform::copy_to_array(descriptor.ProfileIconName, u"face.png");
    ASSERT_TRUE(settings::WriteDescriptor(descriptor, 0));
    CPageInfoDlg& page = OpenPage();

    auto answer = [&](bool ok) {
        script_.then([&, ok] {
            auto* warning = dynamic_cast<CWarningDlg*>(platform::input::active_window());
            EXPECT_EQ(warning ? warning->Type() : -1, kResetWarning);
            display_.press_key(ok ? platform::vk::enter : platform::vk::escape);
        });
    };
    auto first_tile = [] {
        const LayoutBox list = Layout().Button("PROFILE_MANAGE", "BUTTON_PROFILELIST");
        return platform::input::active_window()->screen_rect().top_left() +
               Point{list.left + 30, list.top + 30};
    };
    script_.then([&] { ClickOpening(PageControl("BUTTON_MANAGE")); });
    script_.then([&] { display_.click(first_tile()); });
    script_.then([&] { ClickOpening(DialogControl("PROFILE_MANAGE", "BUTTON_COPY")); });
    answer(false);
    script_.then([&] {
        EXPECT_EQ(ReadProfileFile(u"Profile 1")->keys[5].functionCode, 0x1C5) << "Cancel";
        tagPROFILE_ICONINFO kept{};
        settings::ReadDescriptor(0, kept);
        EXPECT_EQ(std::u16string_view(kept.ProfileIconName), u"face.png");
        ClickOpening(DialogControl("PROFILE_MANAGE", "BUTTON_COPY"));
    });
    answer(true);
    script_.then([&] { display_.click(DialogControl("PROFILE_MANAGE", "BUTTON_EXIT")); });
    RunScript();

    const auto reset = ReadProfileFile(u"Profile 1");
    EXPECT_EQ(reset->keys[5].kind, KeyKind::factory);
    EXPECT_EQ(reset->keys[5].functionCode, 0);
    EXPECT_EQ(reset->light.switches[0], 1);
    EXPECT_EQ(platform::array_text(reset->linkExe[0], kTextUnits), u"");
    settings::ReadDescriptor(0, descriptor);
    EXPECT_EQ(std::u16string_view(descriptor.ProfileIconName), u"");
    EXPECT_EQ(std::u16string_view(descriptor.ProfileName), u"Profile 1") << "the name stays";
    EXPECT_EQ(page.Settings().Working().profile.keys[5].functionCode, 0) << "the page reloaded";
}

} // namespace
