// The performance and lighting tabs inside the page: their controls follow the working settings,
// clicks and the agent's notices change exactly the values they own, and the brightness frame.
#include "PluginFixture.h"
#include "platform/gfx/Canvas.h"
#include "plugin/LightControlDlg.h"
#include "plugin/PageTabs.h"
#include "plugin/PerformanceDlg.h"
#include "suite/Messages.h"

namespace {

// Non-owning pointers to the tabs of the page built most recently, filled by CapturedTabs each
// time the page asks the factory for its tabs; they are valid only while that page and its
// PageTabSet live.
CPerformanceDlg* g_performance = nullptr;
CLightControlDlg* g_lighting = nullptr;

// The library's own tabs, kept in reach of the tests.
PageTabSet CapturedTabs(CBoardSettingApp& app) {
    // Builds the tabs exactly as the library's own factory does and records them before returning
    // the set, so the tests act on the very tabs the page shows rather than on copies.
    PageTabSet tabs = MakePageTabs(app);
    g_performance = static_cast<CPerformanceDlg*>(tabs.performance.get());
    g_lighting = static_cast<CLightControlDlg*>(tabs.lighting.get());
    return tabs;
}

// Expected frame colours: the current brightness cell is framed in kRed and every other cell in
// kGrey, both taken from the tab's own colour constants.
const platform::Color kRed = platform::Color::from_colorref(CLightControlDlg::kCurrentColour);
const platform::Color kGrey = platform::Color::from_colorref(CLightControlDlg::kCellColour);

class TabsTest : public PluginFixture {
protected:
    // Installing the factory in the constructor makes every OpenPage in these tests refill
    // g_performance and g_lighting.
    TabsTest() { app_.SetTabFactory(CapturedTabs); }

    void ClickControl(platform::Window& control) {
        const platform::Rect rect = control.screen_rect();
        // An empty rectangle means the control was never placed, and a click at its centre would
        // land on another window, so the test stops instead of reporting a misleading result.
        ASSERT_FALSE(rect.is_empty());
        // The click goes to the control's centre, so a control spanning 100 to 140 across is
        // clicked at 120; the messages are pumped so the handler has run before the caller checks
        // anything.
        display_.click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        platform::pump_messages();
    }
    std::vector<bool> PollingChecks() {
        std::vector<bool> checks;
        // Entry i of the result is the check state of polling button i, so the vectors compare
        // directly with expected button rows.
        for (int i = 0; i < CPerformanceDlg::kPollingCount; ++i) {
            checks.push_back(g_performance->PollingButton(i).GetCheck());
        }
        return checks;
    }
    std::vector<bool> SwitchChecks() {
        std::vector<bool> checks;
        for (int i = 0; i < CLightControlDlg::kSwitchCount; ++i) {
            checks.push_back(g_lighting->Switch(i).GetCheck());
        }
        return checks;
    }
    // The frame colour of each cell from left to right, as the tab paints it. The cells are
    // where the skin's picture draws them: 63 to 371 pixels wide, from 63 to 104 down.
    std::vector<platform::Color> CellFrames() {
        // The tab is painted into a bitmap of its own size, so the frames can be read whatever the
        // tab's visibility on the display.
        platform::Bitmap picture(g_lighting->rect().size());
        platform::Canvas canvas(picture);
        g_lighting->paint(canvas);
        std::vector<platform::Color> frames;
        // Each sample is taken at a cell's left edge, where its frame is drawn, at mid height: (63
        // + 104) / 2 is 83.
        for (int left : {63, 124, 186, 248, 310}) {
            frames.push_back(picture.color_at(left, (63 + 104) / 2));
        }
        return frames;
    }
    // Builds an expected row of five grey frames with only cell red_at in red; a negative red_at,
    // as in Frames(-1), means no cell is framed.
    std::vector<platform::Color> Frames(int red_at) {
        std::vector<platform::Color> frames(5, kGrey);
        if (red_at >= 0) {
            frames[static_cast<size_t>(red_at)] = kRed;
        }
        return frames;
    }
};

TEST_F(TabsTest, TabsAreChildrenOfThePageAtTheirPlaceShownOnlyOnTheirTab) {
    CPageInfoDlg& page = OpenPage();
    // Both tabs are checked for the same parent, the same place and the same hidden start, since
    // they share one area of the page.
    for (platform::Window* tab : {static_cast<platform::Window*>(g_performance),
                                  static_cast<platform::Window*>(g_lighting)}) {
        EXPECT_EQ(tab->parent(), &page);
        EXPECT_EQ(tab->rect().top_left(), (platform::Point{202, 48}));
        EXPECT_FALSE(tab->rect().is_empty()) << "sized to its background picture";
        EXPECT_FALSE(tab->visible()) << "the key-assignment tab shows first";
    }
    Click(PageButton::performance);
    EXPECT_TRUE(g_performance->visible());
    EXPECT_FALSE(g_lighting->visible());
    EXPECT_TRUE(page.Button(PageButton::performance).GetCheck());
    EXPECT_FALSE(page.Button(PageButton::assignment).GetCheck()) << "one tab button checked";
    Click(PageButton::lighting);
    EXPECT_FALSE(g_performance->visible());
    EXPECT_TRUE(g_lighting->visible());
}

TEST_F(TabsTest, PollingButtonsShowTheStoredIndexAndTheDevicesNotice) {
    CPageInfoDlg& page = OpenPage();
    // There are four polling buttons; the stored default index 3 checks only the last one.
    EXPECT_EQ(PollingChecks(), (std::vector<bool>{false, false, false, true})) << "default 3";
    const struct {
        platform::LParam index;
        std::vector<bool> checks;
    } cases[] = {{0, {true, false, false, false}},
                 {2, {false, false, true, false}},
                 {7, {false, false, true, false}}, // out of range: unchanged
                 {3, {false, false, false, true}}};
    // Each notice carries the index in lparam; index 7 is outside 0 to 3, so the checks left by
    // index 2 must remain.
    for (const auto& c : cases) {
        page.send(suite::kMsgPollingChanged, 0, c.index);
        EXPECT_EQ(PollingChecks(), c.checks) << "index " << c.index;
    }
    // A change the device reports itself only updates the display, so the settings must not count
    // as unsaved.
    EXPECT_FALSE(page.Settings().HasUnsavedChanges()) << "the device's own change is not unsaved";
}

TEST_F(TabsTest, ClicksChooseThePollingRateAndRolloverAndCheckOnlyTheChoice) {
    CPageInfoDlg& page = OpenPage();
    Click(PageButton::performance);
    // A click must both store the chosen index in the working settings and leave exactly that
    // button checked.
    ClickControl(g_performance->PollingButton(1));
    EXPECT_EQ(page.Settings().Working().pollingRate, 1);
    EXPECT_EQ(PollingChecks(), (std::vector<bool>{false, true, false, false}));
    ClickControl(g_performance->RolloverButton(1));
    EXPECT_EQ(page.Settings().Working().keyMode, 1);
    EXPECT_TRUE(g_performance->RolloverButton(1).GetCheck());
    EXPECT_FALSE(g_performance->RolloverButton(0).GetCheck());
}

TEST_F(TabsTest, KeyModeNoticeTakesOnlyZeroOrOne) {
    CPageInfoDlg& page = OpenPage();
    page.send(suite::kMsgKeyMode, 1);
    EXPECT_EQ(page.Settings().Working().keyMode, 1);
    EXPECT_TRUE(g_performance->RolloverButton(1).GetCheck());
    // Only 0 and 1 are taken; 2 leaves the key mode at 1 and the rollover buttons as they were.
    page.send(suite::kMsgKeyMode, 2);
    EXPECT_EQ(page.Settings().Working().keyMode, 1);
    EXPECT_TRUE(g_performance->RolloverButton(1).GetCheck());
    EXPECT_FALSE(g_performance->RolloverButton(0).GetCheck());
}

TEST_F(TabsTest, SliderSetsTheRepeatDelayOnlyFromItsOwnIdentifierWithinItsRange) {
    CPageInfoDlg& page = OpenPage();
    // A reference into the working settings, so every check below sees the value left by the
    // latest message.
    uint8_t& delay = page.Settings().Working().profile.performance.bytes[0];
    EXPECT_EQ(g_performance->Slider().Maximum(), 3);
    EXPECT_EQ(g_performance->Slider().Value(), delay);
    const struct {
        platform::WParam value;
        platform::LParam from;
        int expected;
    } cases[] = {{1, 9999, 3}, {1, 10000, 1}, {0, 10000, 0}, {9, 10000, 3}, {0x102, 10000, 2}};
    // The first case sends a value from identifier 9999, which the tab ignores, so the delay stays
    // 3; 9 is beyond the maximum 3 and stays at 3; the test expects 0x102 to give 2.
    for (const auto& c : cases) {
        g_performance->send(CPngHSliderBar::kValueChanged, c.value, c.from);
        EXPECT_EQ(delay, c.expected) << c.value << " from " << c.from;
        EXPECT_EQ(g_performance->Slider().Value(), c.expected);
    }
    // The repeat delay lives in the profile data, so a slider change marks the settings unsaved.
    EXPECT_TRUE(page.Settings().HasUnsavedChanges()) << "the delay is profile data";
}

TEST_F(TabsTest, TestFieldIsAVisibleWhiteOnGreyEdit) {
    OpenPage();
    CClrEdit& field = g_performance->TestField();
    // Stopping here keeps the later checks from running against a window that was never created.
    ASSERT_TRUE(field.alive());
    EXPECT_EQ(field.id(), CPerformanceDlg::kTestFieldId);
    EXPECT_TRUE(field.visible());
    EXPECT_FALSE(field.rect().is_empty());
    // The field's background is expected as the colour reference 0x5E5E5E, read through
    // from_colorref.
    EXPECT_EQ(field.background(), platform::Color::from_colorref(0x5E5E5E));
}

TEST_F(TabsTest, SwitchesMirrorTheLightingBytesAndToggleThem) {
    // The switch bytes are written to the profile file before the page opens, so the switches must
    // show what the page loaded from disk.
    auto profile = ReadProfileFile(u"Profile 1");
    const uint8_t bytes[] = {1, 0, 1, 0, 1};
    std::copy(std::begin(bytes), std::end(bytes), profile->light.switches);
    ASSERT_TRUE(settings::WriteProfile(u"Profile 1", *profile));
    CPageInfoDlg& page = OpenPage();
    EXPECT_EQ(SwitchChecks(), (std::vector<bool>{true, false, true, false, true}));
    Click(PageButton::lighting);
    // Pointer into the working profile; each click must toggle the byte in place and its check box
    // with it.
    uint8_t* switches = page.Settings().Working().profile.light.switches;
    ClickControl(g_lighting->Switch(1));
    EXPECT_EQ(switches[1], 1);
    EXPECT_TRUE(g_lighting->Switch(1).GetCheck());
    ClickControl(g_lighting->Switch(1));
    EXPECT_EQ(switches[1], 0);
    EXPECT_FALSE(g_lighting->Switch(1).GetCheck());
}

TEST_F(TabsTest, BrightnessIsFramedOnlyWhenShownForTheLightingTab) {
    OpenPage();
    // The second argument names the current tab; only the lighting tab's value lets the level move
    // the frame, and level 3 frames the leftmost cell.
    g_lighting->ShowBrightness(3, CPageInfoDlg::kTabLighting);
    EXPECT_EQ(CellFrames(), Frames(0)) << "level 3 is the leftmost cell";
    // With the assignment tab named, the stored level stays 3 and the painting is unchanged.
    g_lighting->ShowBrightness(2, CPageInfoDlg::kTabAssignment);
    EXPECT_EQ(g_lighting->Brightness(), 3);
    EXPECT_EQ(CellFrames(), Frames(0)) << "another tab changes nothing";
    // Level 7 has no cell, so every frame is grey.
    g_lighting->ShowBrightness(7, CPageInfoDlg::kTabLighting);
    EXPECT_EQ(CellFrames(), Frames(-1)) << "no cell for a level outside 0 to 4";
    g_lighting->ShowBrightness(2, CPageInfoDlg::kTabLighting);
    EXPECT_EQ(CellFrames(), Frames(4));
}

TEST_F(TabsTest, TheBrightnessNoticeReachesTheLightingTabWhenItIsCurrent) {
    CPageInfoDlg& page = OpenPage();
    Click(PageButton::lighting);
    // With the lighting tab current, the notice's wparam becomes the tab's brightness.
    page.send(suite::kMsgBrightness, 4);
    EXPECT_EQ(g_lighting->Brightness(), 4);
    Click(PageButton::performance);
    // With the performance tab current, the notice leaves the lighting tab at 4.
    page.send(suite::kMsgBrightness, 1);
    EXPECT_EQ(g_lighting->Brightness(), 4);
}

TEST_F(TabsTest, CancelInTheUnsavedWarningRestoresSwitchesPollingAndRollover) {
    CPageInfoDlg& page = OpenPage();
    tagMECHANICAL_SETTING& working = page.Settings().Working();
    Click(PageButton::lighting);
    ClickControl(g_lighting->Switch(0));
    Click(PageButton::performance);
    ClickControl(g_performance->PollingButton(0));
    ClickControl(g_performance->RolloverButton(1));
    ASSERT_EQ(working.pollingRate, 0);
    // Escape is posted to the unsaved-changes warning once it appears, which cancels it from
    // inside its modal loop.
    warning_answer_.Arm(platform::vk::escape);
    // Changing mode with unsaved edits opens the warning; after the cancel, polling rate and key
    // mode must be back at 3 and 0 with their buttons matching.
    Click(PageButton::mode_2);
    ASSERT_EQ(warning_answer_.answered, 1);
    EXPECT_EQ(working.pollingRate, 3);
    EXPECT_EQ(working.keyMode, 0);
    EXPECT_EQ(PollingChecks(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(g_performance->RolloverButton(0).GetCheck());
    // Back on mode 1 the switch byte and its check box must match the file again, not the clicked
    // value.
    Click(PageButton::mode_1);
    EXPECT_EQ(working.profile.light.switches[0], ReadProfileFile(u"Profile 1")->light.switches[0]);
    EXPECT_EQ(g_lighting->Switch(0).GetCheck(), working.profile.light.switches[0] != 0);
}

} // namespace
