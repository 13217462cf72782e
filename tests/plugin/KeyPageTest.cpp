// The key assignment page and the function panel inside the settings page, driven as the user
// drives them: presses, drags and drops on the headless display.
#include "KeepingTabs.h"
#include "PluginFixture.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/window/Input.h"
#include "plugin/FunctionCatalogue.h"
#include "plugin/FunctionDlg.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/MacroList.h"
#include "plugin/PageTabs.h"
#include "settings/FunctionCodes.h"
#include "settings/MacroFile.h"
#include "suite/WarningKinds.h"
#include "ui/controls/BtnMenu.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Stands in for the macro library. The key page reads the group and names when a macro code is
// assigned, with code minus 0x200 picking the name: 0x201 takes names[1].
class FakeMacroList : public IMacroList {
public:
    std::u16string group;
    std::vector<std::u16string> names;
    std::u16string CurrentGroup() const override { return group; }
    std::vector<std::u16string> MacroNames() const override { return names; }
};

// Indices into the page's keys and into the profile's keys array.
constexpr int kF1 = 1;
constexpr int kF2 = 2;

// The integer middle of the screen rectangle, where presses and drags aim, so they land on the
// control itself.
platform::Point Middle(const platform::Window& window) {
    const platform::Rect rect = window.screen_rect();
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class KeyPageTest : public PluginFixture {
protected:
    // Order matters here. The US keyboard map is set before the page opens, the tab factory before
    // OpenPage so that KeepingTabs records the tabs, and the macro list and dialogs afterwards on
    // the captured page.
    KeyPageTest() {
        platform::set_keyboard_map_override(
            std::make_shared<platform::KeyboardMap>(platform::KeyboardMap::us()));
        app_.SetTabFactory(KeepingTabs);
        OpenPage();
        keys_ = g_keys;
        panel_ = g_panel;
        keys_->SetMacroList(&macros_);
        KeyPageDialogs dialogs;
        // The capture stub counts how often it was opened and hands back the test's prepared
        // events. A count of 0 reports cancel.
        dialogs.capture = [this](platform::Window&, KeyCapture::Events& events, size_t& count) {
            ++captures_;
            events = capture_events_;
            count = capture_count_;
            return capture_count_ != 0;
        };
        // The launch stub always gives an empty icon path. An empty program reports cancel.
        dialogs.launch = [this](platform::Window&, std::u16string& program, std::u16string& icon) {
            program = launch_program_;
            icon = u"";
            return !launch_program_.empty();
        };
        keys_->SetDialogs(std::move(dialogs));
    }
    // Restores the default keyboard map so later tests do not inherit the US override.
    ~KeyPageTest() override { platform::set_keyboard_map_override(nullptr); }

    // Edits through Profile and Record write straight into the page's working settings, the data
    // the page shows and changes.
    tagPROFILE_DATA& Profile() { return app_.Page()->Settings().Working().profile; }
    tagBUTTON_INFO& Record(int index) { return Profile().keys[index]; }
    void Press(platform::Window& button) {
        display_.click(Middle(button));
        platform::pump_messages();
    }
    void Drag(platform::Window& from, platform::Window& to) {
        display_.drag(Middle(from), Middle(to));
        platform::pump_messages();
    }
    // The menu lists only offered categories in catalogue order, so the row is the number of
    // offered categories before the code. For 88, that is 80, 81, 86 and 87, giving row 4 and a
    // click at top + 4 * kDefaultEntryHeight + 8.
    void PickCategory(int code) {
        Press(panel_->CategoryButton());
        CBtnMenu* menu = panel_->CategoryMenu();
        ASSERT_NE(menu, nullptr);
        const platform::Rect rect = menu->screen_rect();
        int row = 0;
        for (const FunctionCategory& category : FunctionCategories()) {
            if (category.code == code) {
                break;
            }
            row += category.offered ? 1 : 0;
        }
        display_.click({rect.left + 20, rect.top + row * CBtnMenu::kDefaultEntryHeight + 8});
        platform::pump_messages();
    }
    // Only the kind and code change. Name, events and paths stay as they were.
    void GiveMacro(int index, int32_t code) {
        Record(index).kind = KeyKind::function;
        Record(index).functionCode = code;
    }

    CKeyAssignmentDlg* keys_ = nullptr;
    CFunctionDlg* panel_ = nullptr;
    FakeMacroList macros_;
    int captures_ = 0;
    KeyCapture::Events capture_events_{};
    size_t capture_count_ = 0;
    std::u16string launch_program_;
};

TEST_F(KeyPageTest, DraggingVolumeUpFromTheMediaCategoryAssignsItToTheSelectedKey) {
    ASSERT_NE(keys_, nullptr);
    ASSERT_NE(panel_, nullptr);
    EXPECT_TRUE(panel_->visible());
    // The panel opens on category 80.
    EXPECT_EQ(panel_->CurrentCategory(), 80);
    PickCategory(88);
    EXPECT_EQ(panel_->CurrentCategory(), 88);
    EXPECT_EQ(panel_->CategoryMenu(), nullptr) << "the choice closes the menu";
    EXPECT_EQ(panel_->CategoryButton().Caption().text,
              app_.Module().strings.Lookup(u"FUNC_ADVANCE", u"MEDIA_FUNC"));
    CPictureBtn& volume_up = panel_->FunctionButton(88, 5);
    EXPECT_TRUE(volume_up.shown_in_tree());
    // Buttons of a category that is not current are hidden.
    EXPECT_FALSE(panel_->FunctionButton(80, 1).shown_in_tree());
    EXPECT_EQ(volume_up.DragIdentifier(), 0x1C5);

    Press(keys_->Key(kF1));
    ASSERT_EQ(keys_->SelectedKey(), kF1);
    // Dropping the function button's drag id on FuncButton assigns it to the selected key without
    // opening a capture.
    Drag(volume_up, keys_->FuncButton());
    EXPECT_EQ(Record(kF1).kind, KeyKind::function);
    EXPECT_EQ(Record(kF1).functionCode, 0x1C5);
    EXPECT_EQ(keys_->FuncText().Caption().text,
              app_.Module().strings.Lookup(u"FUNC_STRING", u"VOLUMN_UP"));
    EXPECT_FALSE(keys_->FuncText().Caption().text.empty());
    EXPECT_TRUE(keys_->FuncButton().HasPicture());
    EXPECT_EQ(keys_->Key(kF1).Look(), CKeyBtn::kLookFunction);
    // KindButton(3) is the function kind, checked once a function is assigned.
    EXPECT_TRUE(keys_->KindButton(3).GetCheck());
    EXPECT_EQ(captures_, 0);
}

TEST_F(KeyPageTest, TheCategoryMenuOffersFiveCategoriesAndASecondPressClosesIt) {
    Press(panel_->CategoryButton());
    CBtnMenu* menu = panel_->CategoryMenu();
    ASSERT_NE(menu, nullptr);
    // Five entries, one for each offered category.
    EXPECT_EQ(menu->EntryCount(), 5);
    Press(panel_->CategoryButton());
    EXPECT_EQ(panel_->CategoryMenu(), nullptr);
    Press(panel_->CategoryButton());
    ASSERT_NE(panel_->CategoryMenu(), nullptr);
    Press(panel_->TabButton(CFunctionDlg::kTabMacros));
    EXPECT_EQ(panel_->CategoryMenu(), nullptr) << "every command closes the menu";
    EXPECT_EQ(panel_->CurrentTab(), CFunctionDlg::kTabMacros);
    EXPECT_TRUE(panel_->TabButton(CFunctionDlg::kTabMacros).GetCheck());
    EXPECT_FALSE(panel_->TabButton(CFunctionDlg::kTabFunctions).GetCheck());
    // The Macros tab hides the category button.
    EXPECT_FALSE(panel_->CategoryButton().shown_in_tree());
}

TEST_F(KeyPageTest, DraggingTheAssignmentToTheTrashResetsKindAndCodeOnly) {
    Press(keys_->Key(kF2));
    // A macro name and event count are set so the trash can be shown to leave them.
    platform::copy_to_array(Record(kF2).macroName, u"Fire");
    Record(kF2).eventCount = 4;
    keys_->AssignValue(0x1A4);
    keys_->SelectKey(kF2);
    ASSERT_TRUE(keys_->FuncButton().HasPicture());
    const tagBUTTON_INFO before = Record(kF2);

    Drag(keys_->FuncButton(), keys_->Trash());
    EXPECT_EQ(Record(kF2).kind, KeyKind::factory);
    EXPECT_EQ(Record(kF2).functionCode, 0);
    // Every byte from programPath to the end of the record must be unchanged. Only fields before
    // it, such as kind and code, may be reset.
    EXPECT_EQ(std::memcmp(&Record(kF2).programPath, &before.programPath,
                          sizeof(tagBUTTON_INFO) - offsetof(tagBUTTON_INFO, programPath)),
              0)
        << "the macro's name and events stay";
    EXPECT_FALSE(keys_->TrashHighlighted());
    // The release that ends the drag over the trash must not count as a press on FuncButton.
    EXPECT_EQ(captures_, 0) << "the click that ends the drag opens no capture";
    EXPECT_FALSE(keys_->FuncButton().HasPicture());
    EXPECT_FALSE(keys_->KindButton(3).enabled());
}

TEST_F(KeyPageTest, DropTargetsTakeOnlyTheirRanges) {
    PickCategory(87);
    Press(keys_->Key(0));
    const tagBUTTON_INFO before = Record(0);
    Drag(panel_->FunctionButton(87, 4), keys_->Trash());
    // The trash refuses a catalogue button's code, so the whole record stays byte-identical.
    EXPECT_EQ(std::memcmp(&Record(0), &before, sizeof before), 0) << "0x1A4 is no trash value";
    Drag(panel_->FunctionButton(87, 4), keys_->FuncButton());
    EXPECT_EQ(Record(0).functionCode, 0x1A4);
    Drag(panel_->FunctionButton(87, 4), keys_->Key(5));
    EXPECT_EQ(Record(5).functionCode, 0) << "keys take no drops";
}

TEST_F(KeyPageTest, AssignmentTextsFollowTheCode) {
    keys_->SelectKey(4);
    // 0x10B is a valid code with an empty name key, so the text is empty while the code and
    // picture stay.
    keys_->AssignValue(0x10B);
    keys_->SelectKey(4);
    EXPECT_EQ(Record(4).functionCode, 0x10B) << "the unnamed code is kept";
    EXPECT_EQ(keys_->FuncText().Caption().text, u"");
    EXPECT_TRUE(keys_->FuncButton().HasPicture()) << "it still has its button's picture";

    KeyNames names(app_.ModuleFolder());
    const platform::KeyboardMap us = platform::KeyboardMap::us();
    tagBUTTON_INFO combo{};
    combo.kind = KeyKind::function;
    combo.functionCode = settings::kKeyCombinationCode;
    combo.eventCount = 6;
    // Events 0-2 press E1, E0 and 04 (b0 0x00). Events 5, 4 and 3 release them in reverse order
    // (b0 0x80). The text joins the names of the pressed codes with " + ".
    const uint8_t codes[] = {0xE1, 0xE0, 0x04};
    for (int i = 0; i < 3; ++i) {
        combo.events[i] = {0x00, 0x05, codes[i]};
        combo.events[5 - i] = {0x80, 0x05, codes[i]};
    }
    EXPECT_EQ(CKeyAssignmentDlg::AssignmentText(combo, app_.Module().strings, names, us),
              names.DeviceCodeName(0xE1, us) + u" + " + names.DeviceCodeName(0xE0, us) + u" + " +
                  names.DeviceCodeName(0x04, us));
    tagBUTTON_INFO macro{};
    // With an empty macroName the text is empty. Once a name is set, the name is the text.
    macro.functionCode = 0x203;
    EXPECT_EQ(CKeyAssignmentDlg::AssignmentText(macro, app_.Module().strings, names, us), u"")
        << "a macro code past 0x200 has no name of its own";
    platform::copy_to_array(macro.macroName, u"Fire");
    EXPECT_EQ(CKeyAssignmentDlg::AssignmentText(macro, app_.Module().strings, names, us), u"Fire");
}

TEST_F(KeyPageTest, KindButtonsShowAndSetTheKind) {
    Record(6).kind = KeyKind::disabled;
    // The record was edited behind the page's back, so Refresh brings the key's look and buttons
    // up to date.
    keys_->Refresh();
    Press(keys_->Key(6));
    EXPECT_FALSE(keys_->KindButton(1).GetCheck());
    EXPECT_TRUE(keys_->KindButton(2).GetCheck());
    EXPECT_FALSE(keys_->KindButton(3).enabled()) << "no function code";
    EXPECT_EQ(keys_->Key(6).Look(), CKeyBtn::kLookDisabled);

    keys_->AssignValue(0x1C7);
    keys_->SelectKey(6);
    // Choosing factory keeps functionCode 0x1C7, which is why pressing KindButton(3) afterwards
    // brings the function back.
    Press(keys_->KindButton(1));
    EXPECT_EQ(Record(6).kind, KeyKind::factory);
    EXPECT_EQ(Record(6).functionCode, 0x1C7);
    EXPECT_TRUE(keys_->KindButton(1).GetCheck());
    EXPECT_FALSE(keys_->KindButton(3).GetCheck());
    Press(keys_->KindButton(3));
    EXPECT_EQ(Record(6).kind, KeyKind::function) << "the function comes back";
    EXPECT_EQ(keys_->Key(6).Look(), CKeyBtn::kLookFunction);
}

TEST_F(KeyPageTest, CaptureStoresOneKeyOrACombinationUpToTenCombinationKeys) {
    capture_count_ = 3;
    for (size_t i = 0; i < 6; ++i) {
        // Events 0-2 press codes 0x04-0x06 and events 3-5 release 0x07-0x09. With a count of 3 the
        // record gets all six events, and events[2].b2 is 0x06.
        capture_events_[i] = {static_cast<uint8_t>(i < 3 ? 0 : 0x80), 5, uint8_t(0x04 + i)};
    }
    Press(keys_->Key(8));
    Press(keys_->FuncButton());
    EXPECT_EQ(captures_, 1);
    EXPECT_EQ(Record(8).functionCode, settings::kKeyCombinationCode);
    EXPECT_EQ(Record(8).eventCount, 6);
    EXPECT_EQ(Record(8).kind, KeyKind::function);
    EXPECT_EQ(Record(8).events[2].b2, 0x06);

    capture_count_ = 1;
    Press(keys_->Key(9));
    Press(keys_->FuncButton());
    // A count of 1 stores a single key with two events, press and release.
    EXPECT_EQ(Record(9).functionCode, settings::kSingleKeyCode);
    EXPECT_EQ(Record(9).eventCount, 2);

    Press(keys_->FuncButton());
    EXPECT_EQ(captures_, 2) << "a key with a function opens no capture";

    // Keys 20-28 add nine combination keys to key 8's one. That makes ten, so key 10 is refused
    // before any capture opens and keeps code 0.
    for (int i = 20; i < 29; ++i) {
        Record(i).functionCode = settings::kKeyCombinationCode;
    }
    Press(keys_->Key(10));
    Press(keys_->FuncButton());
    EXPECT_EQ(captures_, 2) << "ten combination keys are the limit";
    EXPECT_EQ(Record(10).functionCode, 0);
}

TEST_F(KeyPageTest, LaunchOnAMacroKeyKeepsTheMacroFields) {
    Press(keys_->Key(11));
    GiveMacro(11, 0x202);
    platform::copy_to_array(Record(11).macroName, u"Fire");
    platform::copy_to_array(Record(11).iconPath, u"/tmp/old.png");
    Record(11).eventCount = 8;
    // A 60-character path fits in programPath.
    launch_program_ = std::u16string(60, u'p');
    keys_->AssignValue(settings::kLaunchProgramCode);
    EXPECT_EQ(Record(11).functionCode, settings::kLaunchProgramCode);
    EXPECT_EQ(platform::array_text(Record(11).programPath, kTextUnits), launch_program_);
    // The icon comes from the launch stub's empty answer, while macroName and eventCount from the
    // macro stay.
    EXPECT_EQ(platform::array_text(Record(11).iconPath, kTextUnits), u"");
    EXPECT_EQ(platform::array_text(Record(11).macroName, kMacroNameUnits), u"Fire");
    EXPECT_EQ(Record(11).eventCount, 8);

    launch_program_.clear();
    keys_->AssignValue(settings::kLaunchProgramCode);
    EXPECT_EQ(Record(11).functionCode, settings::kLaunchProgramCode) << "cancel changes nothing";
}

TEST_F(KeyPageTest, AProgramPathTheRecordCannotHoldWholeIsRefusedWithAWarning) {
    keys_->SelectKey(13);
    DialogAnswer answer(kWarningWindowTitle);
    answer.Arm(platform::vk::enter);
    // "/opt/" plus kTextUnits characters cannot fit. DialogAnswer presses Enter on the warning,
    // and the record keeps code 0 and an empty path.
    launch_program_ = u"/opt/" + std::u16string(kTextUnits, u'p');
    keys_->AssignValue(settings::kLaunchProgramCode);
    EXPECT_EQ(answer.answered, 1);
    EXPECT_EQ(Record(13).functionCode, 0);
    EXPECT_EQ(platform::array_text(Record(13).programPath, kTextUnits), u"");

    // 1 + (kTextUnits - 2) is kTextUnits - 1 characters, which the record holds whole.
    launch_program_ = u"/" + std::u16string(kTextUnits - 2, u'p');
    keys_->AssignValue(settings::kLaunchProgramCode);
    EXPECT_EQ(platform::array_text(Record(13).programPath, kTextUnits), launch_program_)
        << "259 characters fit";
}

TEST_F(KeyPageTest, MacrosAreReadFromTheirGroupOrFoundInAnyGroup) {
    MacroRecord file{};
    file.repeat = 3;
    platform::copy_to_array(file.iconPath, u"/icons/fire.png");
    // The file carries repeat 3 and two events. A read is seen when the record gets repeat 3 and
    // eventCount 2.
    file.events[0] = {0x00, 0x02, 0x09};
    file.events[1] = {0x80, 0x02, 0x09};
    const std::u16string folder = platform::path::join(settings::MacrosFolder(), u"Shooter");
    ASSERT_TRUE(platform::path::create_folders(folder));
    ASSERT_TRUE(settings::WriteMacroFile(file, platform::path::join(folder, u"Fire.macro")));
    // Code 0x201 picks names[1], "fire", while the file on disk is "Fire.macro" in group Shooter.
    // The table gives the expected result for each current group. 0x205 lies past the two names
    // and leaves code 0.
    macros_.names = {u"Aim", u"fire"};

    struct Case {
        std::u16string group;
        int32_t code;
        bool read;
    } cases[] = {{u"Shooter", 0x201, false},
                 {u"", 0x201, true},
                 {u"Other", 0x201, false},
                 {u"Shooter", 0x205, false}};
    // Keys 30-33 take one case each, and key 34 takes the final check.
    int key = 30;
    for (const Case& c : cases) {
        macros_.group = c.group;
        keys_->SelectKey(key);
        keys_->AssignValue(c.code);
        const tagBUTTON_INFO& record = Record(key);
        EXPECT_EQ(record.functionCode, c.code == 0x205 ? 0 : c.code) << key;
        EXPECT_EQ(record.repeat, c.read ? 3 : 0) << key;
        EXPECT_EQ(record.eventCount, c.read ? 2 : 0) << key;
        ++key;
    }
    // With the name spelled "Fire" in group Shooter, the file is read into the name, icon and
    // events.
    macros_.group = u"Shooter";
    macros_.names = {u"Aim", u"Fire"};
    keys_->SelectKey(key);
    keys_->AssignValue(0x201);
    EXPECT_EQ(platform::array_text(Record(key).macroName, kMacroNameUnits), u"Fire");
    EXPECT_EQ(platform::array_text(Record(key).iconPath, kTextUnits), u"/icons/fire.png");
    EXPECT_EQ(Record(key).events[1].b0, 0x80);
}

TEST_F(KeyPageTest, AnEleventhMacroKeyIsRefusedWithAWarningButAMacroKeyTakesAnother) {
    macros_.names = {u"A", u"B"};
    // Keys 40-49 are ten macro keys, the limit, so a macro on key 12 would be an eleventh.
    for (int i = 40; i < 50; ++i) {
        GiveMacro(i, 0x200);
    }
    DialogAnswer answer(kWarningWindowTitle);
    answer.Arm(platform::vk::enter);
    keys_->SelectKey(12);
    keys_->AssignValue(0x201);
    EXPECT_EQ(Record(12).functionCode, 0);
    // The warning may show later than the refusal, so the clock is advanced up to five seconds,
    // pumping after each step, until DialogAnswer has answered it.
    for (int i = 0; i < 5 && answer.answered == 0; ++i) {
        clock_.advance(1000);
        platform::pump_messages();
    }
    EXPECT_EQ(answer.answered, 1) << "the warning showed";

    // Key 45 already counts as a macro key, so giving it another macro keeps the count at ten and
    // is allowed.
    keys_->SelectKey(45);
    keys_->AssignValue(0x201);
    EXPECT_EQ(Record(45).functionCode, 0x201);
}

TEST_F(KeyPageTest, SelectingAKeyShowsItsNameAndPictureAndLeavesTheGKeysAlone) {
    // A byte copy of gKeys before selecting, assigning and trashing, compared afterwards to prove
    // none of these touch it.
    std::vector<uint8_t> g_keys(sizeof Profile().gKeys);
    std::memcpy(g_keys.data(), Profile().gKeys, g_keys.size());
    Press(keys_->Key(kF1));
    EXPECT_EQ(keys_->KeyText().Caption().text,
              KeyNames(app_.ModuleFolder()).DeviceCodeName(0x3A, platform::KeyboardMap::us()));
    ASSERT_NE(keys_->KeyPicture(), nullptr);
    // The picture's right edge is fixed, its left edge lies no further left than
    // kKeyPictureLeftmost, and its vertical middle is within 1 pixel of kKeyPictureMiddle.
    const platform::Rect place = keys_->KeyPictureRect();
    EXPECT_EQ(place.right, CKeyAssignmentDlg::kKeyPictureRight);
    EXPECT_GE(place.left, CKeyAssignmentDlg::kKeyPictureLeftmost);
    EXPECT_NEAR((place.top + place.bottom) / 2.0, CKeyAssignmentDlg::kKeyPictureMiddle, 1);
    EXPECT_TRUE(keys_->Key(kF1).IsSelected());
    EXPECT_FALSE(keys_->Key(0).IsSelected());
    keys_->AssignValue(0x1C1);
    Drag(keys_->FuncButton(), keys_->Trash());
    EXPECT_EQ(std::memcmp(g_keys.data(), Profile().gKeys, g_keys.size()), 0);
    EXPECT_TRUE(keys_->Key(70).region().has_value()) << "Enter has its own outline";
}

TEST_F(KeyPageTest, PressesOnTheBackgroundsMoveTheHubAndThePanel) {
    hub_.received.clear();
    // A point 8 pixels in and 300 down on the key page's background. A press and release there
    // must reach the hub as a non-client press with the caption hit code, which starts a window
    // drag.
    const platform::Point page_background{keys_->screen_rect().left + 8,
                                          keys_->screen_rect().top + 300};
    display_.press(page_background);
    display_.release(page_background);
    platform::pump_messages();
    const bool hub_dragged = std::ranges::any_of(hub_.received, [](const auto& r) {
        return r.message == platform::msg::non_client_left_button_down &&
               r.wparam == CPageInfoDlg::kCaptionHit;
    });
    EXPECT_TRUE(hub_dragged);

    Press(panel_->CategoryButton());
    ASSERT_NE(panel_->CategoryMenu(), nullptr);
    const platform::Rect panel = panel_->screen_rect();
    // A drag from the panel background of 50 pixels left and 40 up closes the open menu and moves
    // the panel left by 50. Only x is checked.
    display_.drag({panel.left + 150, panel.bottom - 20}, {panel.left + 100, panel.bottom - 60});
    platform::pump_messages();
    EXPECT_EQ(panel_->CategoryMenu(), nullptr) << "a background press closes the menu";
    EXPECT_EQ(panel_->screen_rect().left, panel.left - 50) << "and moves the panel";
}

// The panel (300 x 640) beside a 1000-pixel page: right of it unless only the left has room,
// and never above or below the work area.
TEST(FunctionPanelPlace, StaysOnTheScreen) {
    struct Case {
        platform::Point beside;
        platform::Rect work_area;
        platform::Point expected;
    };
    // The panel is 300 wide. For 1500 on a 1600 screen, 1500 + 300 passes the right edge, so it
    // goes left at 1500 - 1000 - 300 = 200. For 1140 on 1280, the left would be -160, so it stays
    // right. For y 600, 600 + 640 passes 1080, so y becomes 440. For y -20, it is raised to the
    // work area's top at 30.
    const Case cases[] = {
        {{1100, 100}, {0, 0, 1920, 1080}, {1100, 100}}, // room on the right
        {{1140, 100}, {0, 0, 1280, 1024}, {1140, 100}}, // room on neither side
        {{1500, 100}, {0, 0, 1600, 900}, {200, 100}},   // room on the left only
        {{1100, 600}, {0, 0, 1920, 1080}, {1100, 440}}, // moved up into the work area
        {{1100, -20}, {0, 30, 1920, 1080}, {1100, 30}}, // below a top panel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFunctionDlg::PlaceBeside(c.beside, 1000, {300, 640}, c.work_area), c.expected)
            << c.beside.x << "," << c.beside.y;
    }
}

// Pictures of the page with the panel on each offered category, for a person to look at.
TEST_F(KeyPageTest, ScreenshotsOfThePageAndEachCategory) {
    // The output folder comes from the build.
    const std::u16string folder = platform::path::from_native(HALVRA_SCREENSHOT_OUT);
    ASSERT_TRUE(platform::path::create_folders(folder));
    Press(keys_->Key(kF1));
    // F1 gets 0x1C5 so the key page picture shows an assigned function.
    keys_->AssignValue(0x1C5);
    keys_->SelectKey(kF1);
    platform::pump_messages();
    EXPECT_TRUE(display_.save_png(hub_, platform::path::join(folder, u"key_page.png")));
    for (const FunctionCategory& category : FunctionCategories()) {
        if (!category.offered) {
            continue;
        }
        PickCategory(category.code);
        EXPECT_EQ(panel_->CurrentCategory(), category.code);
        // The first button of every offered category must have its picture before the panel is
        // saved.
        EXPECT_TRUE(panel_->FunctionButton(category.code, 1).HasPicture());
        EXPECT_TRUE(display_.save_png(
            *panel_,
            platform::path::join(folder, platform::format(u"panel_%d.png", category.code))));
    }
}

} // namespace
