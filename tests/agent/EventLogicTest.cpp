// The decisions of the agent's event handling that need no window and no device.
#include "agent/DeviceEvent.h"
#include "agent/KeyFunction.h"
#include "agent/LinkedPrograms.h"
#include "agent/ProgramLaunch.h"
#include "agent/Recording.h"
#include "agent/SyncRequest.h"
#include "platform/base/Text.h"
#include "settings/Defaults.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace agent;
using Kind = KeyFunctionStep::Kind;

TEST(DeviceEvent, DecodesTheMessageAndTheKeyboardsPollingInterval) {
    // k comes from the low byte of the parameter's low word (0xFE), s from the low byte of its
    // high word (0x04), and v from the low byte of the word parameter (0x34). The bytes 0x55, 0x7F
    // and 0x12 are dropped.
    const DeviceEvent event = DecodeDeviceEvent(0x1234, (0x7F04L << 16) | 0x55FE);
    EXPECT_EQ(event.k, 0xFE);
    EXPECT_EQ(event.s, 0x04);
    EXPECT_EQ(event.v, 0x34);

    // Intervals 1 to 8 map to polling indexes 3 down to 0: 2 and 3 give 2, and 4 to 7 give 1.
    // Interval 0, 9 and 0xF1 give no index.
    const std::pair<uint8_t, std::optional<uint8_t>> intervals[] = {
        {0, {}}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {7, 1}, {8, 0}, {9, {}}, {0xF1, {}}};
    for (const auto& [interval, index] : intervals) {
        EXPECT_EQ(PollingIndexForInterval(interval), index) << int(interval);
    }
}

TEST(DeviceEvent, TheLastFunctionRowOfADeviceCodeChoosesThePath) {
    using Path = KeyEventPath;
    // The device code decides how the agent handles a key report. Ordinary keys, macro slots
    // (0xB4) and combination slots (0xE8) are key functions. The other codes listed go to mode
    // keys or to instant switches.
    const std::pair<uint8_t, Path> codes[] = {
        {0x00, Path::keyFunction},   {0x04, Path::keyFunction},   {0xB4, Path::keyFunction},
        {0xE8, Path::keyFunction},   {0xAD, Path::modeKey},       {0xAF, Path::modeKey},
        {0xCB, Path::modeKey},       {0xCD, Path::modeKey},       {0xC4, Path::instantSwitch},
        {0xC6, Path::instantSwitch}, {0xC7, Path::instantSwitch}, {0xCE, Path::instantSwitch},
        {0xD5, Path::instantSwitch}, {0xA5, Path::instantSwitch}, {0xAB, Path::instantSwitch},
    };
    for (const auto& [code, path] : codes) {
        EXPECT_EQ(KeyEventPathFor(code), path) << std::hex << int(code);
    }
}

TEST(KeyFunction, StepsOnPressAndRelease) {
    struct Case {
        int32_t code;
        bool pressed;
        Kind kind;
        int32_t category;
        int32_t value;
    } cases[] = {
        {0x161, true, Kind::instantSwitch, 2, 0},
        {0x163, false, Kind::instantSwitch, 2, 2},
        {0x122, true, Kind::broadcast, 2, 1},
        {0x122, false, Kind::broadcast, 2, -1},
        {0x180, true, Kind::launchProgram, 0, 0},
        {0x180, false, Kind::none, 0, 0},
        {0x107, true, Kind::broadcast, 10, 0},
        {0x10C, true, Kind::broadcast, 10, 5},
        {0x109, false, Kind::none, 0, 0},
        {0x190, true, Kind::broadcast, 11, 1},
        {0x190, false, Kind::broadcast, 11, 0},
        {0x191, true, Kind::broadcast, 12, 0},
        {0x194, true, Kind::broadcast, 12, 3},
        {0x195, true, Kind::broadcast, 12, 5},
        {0x196, true, Kind::broadcast, 12, 4},
        {0x197, true, Kind::broadcast, 12, 6},
        {0x195, false, Kind::none, 0, 0},
        {0x101, true, Kind::followDeviceMode, 0, 0},
        {0x103, true, Kind::followDeviceMode, 0, 0},
        {0x103, false, Kind::none, 0, 0},
        {0x104, true, Kind::none, 0, 0},
        {0x141, true, Kind::none, 0, 0},
        {0x1C5, true, Kind::none, 0, 0},
        {0x200, true, Kind::none, 0, 0},
        {0, true, Kind::none, 0, 0},
        {-1, true, Kind::none, 0, 0},
    };
    for (const Case& c : cases) {
        const KeyFunctionStep step = KeyFunctionFor(c.code, c.pressed);
        const auto label = testing::Message()
                           << std::hex << c.code << (c.pressed ? " down" : " up");
        EXPECT_EQ(step.kind, c.kind) << label;
        // Only broadcasts and instant switches carry a category and a value, so only those are
        // compared.
        if (c.kind == Kind::broadcast || c.kind == Kind::instantSwitch) {
            EXPECT_EQ(step.category, c.category) << label;
            EXPECT_EQ(step.value, c.value) << label;
        }
    }
}

TEST(SyncRequest, PlansForModeAndTemporarySwitches) {
    struct Case {
        int32_t category, value;
        int current;
        int32_t saved;
        std::optional<int> switch_to, select;
        int32_t savedAfter;
    } cases[] = {
        {0, 2, 2, -1, {}, 2, -1},  // the current mode is only selected on the device
        {0, 1, 0, -1, 1, 1, -1},   // and another one made current first
        {20, 0, 2, 1, 0, 0, 1},    // category 20 is the same; the saved mode stays
        {0, 3, 0, -1, {}, {}, -1}, // no such mode: nothing is sent
        {0, -1, 0, -1, {}, {}, -1},
        {1, 2, 0, -1, 1, 1, 0},     // temporary switch to mode 1 saves mode 0
        {1, 3, 1, 0, 2, 2, 0},      // a second one keeps the first saved mode
        {1, -1, 2, 0, 0, 0, -1},    // the end returns to it
        {1, -1, 0, -1, {}, {}, -1}, // an end without a start is ignored
        {1, 2, 1, -1, {}, 1, 1},    // to the current mode: selected, mode saved for the end
        {1, 0, 1, -1, {}, {}, -1},  // mode −1 is none: nothing saved, nothing sent
        {1, 4, 1, -1, {}, {}, -1},
        {1, INT32_MIN, 1, -1, {}, {}, -1}, // any 32-bit value another program may broadcast
        {5, 0, 1, 0, {}, {}, 0},           // other categories do nothing
        {12, 5, 1, -1, {}, {}, -1},
    };
    for (const Case& c : cases) {
        // The plan depends only on the request, the current mode and the saved mode, so every case
        // runs without a window. switch_to empty means the current mode stays.
        const SyncPlan plan = PlanSyncRequest(c.category, c.value, c.current, c.saved);
        const auto label = testing::Message()
                           << "(" << c.category << ", " << c.value << ") in mode " << c.current;
        EXPECT_EQ(plan.switch_to, c.switch_to) << label;
        EXPECT_EQ(plan.selectMode, c.select) << label;
        EXPECT_EQ(plan.saved_mode, c.savedAfter) << label;
    }
}

// The table is indexed by mode and then by link. It starts all empty, so each test sets only the
// links it needs.
class LinkedProgramsTest : public testing::Test {
protected:
    void Link(int mode, int link, std::u16string_view path) {
        platform::copy_to_array(table_[mode][link], path);
    }
    LinkedProgramTable table_ = {};
};

TEST_F(LinkedProgramsTest, FileNamesMatchWithoutCaseAndWithOrWithoutExe) {
    Link(1, 2, u"/games/Game.EXE");
    // A path with backslashes is split like one with slashes: only "editor" or "editor.exe"
    // matches it.
    Link(2, 0, u"C:\\Tools\\editor.exe");
    EXPECT_EQ(MatchLinkedProgram(table_, u"game.exe"), 1);
    EXPECT_EQ(MatchLinkedProgram(table_, u"game"), 1);
    EXPECT_EQ(MatchLinkedProgram(table_, u"EDITOR"), 2);
    // A folder name in the path does not match, and neither does a name with a further extension.
    EXPECT_EQ(MatchLinkedProgram(table_, u"games"), std::nullopt);
    EXPECT_EQ(MatchLinkedProgram(table_, u"Game.EXE.bak"), std::nullopt);
    // Every slot left empty is an empty text, yet an empty foreground name finds no mode.
    EXPECT_EQ(MatchLinkedProgram(table_, u""), std::nullopt) << "empty links never match";
}

TEST_F(LinkedProgramsTest, FirstModeWinsAndDisplayProgramsAreExcluded) {
    Link(2, 0, u"/a/game.exe");
    Link(0, 2, u"/b/GAME.exe");
    Link(1, 0, u"/c/OSD.exe");
    Link(1, 1, u"/c/vorna");
    // Game is linked in modes 2 and 0 and the lowest mode wins. The programs at mode 1 are
    // excluded, so they never choose a mode.
    EXPECT_EQ(MatchLinkedProgram(table_, u"game"), 0);
    for (std::u16string_view name : {u"OSD.exe", u"osd", u"Vorna.EXE", u"vorna"}) {
        EXPECT_TRUE(IsExcludedProgram(name));
        EXPECT_EQ(MatchLinkedProgram(table_, name), std::nullopt);
    }
    // Exclusion is by the exact name, not by prefix: osd2.exe is not excluded.
    EXPECT_FALSE(IsExcludedProgram(u"osd2.exe"));
}

TEST(Recording, SlotFromTheKeyboardsMatrixElseAfterTheReservedAndUsedOnes) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    const auto assign = [&](int index, uint8_t kind, int32_t code) {
        profile->keys[index].kind = static_cast<KeyKind>(kind);
        profile->keys[index].functionCode = code;
    };
    assign(3, 2, 0x1D2);
    assign(9, 2, 0x200);
    assign(10, 2, 0x201); // a library macro: the plug-in's, not counted
    assign(11, 1, 0x200); // disabled
    settings::KeyMatrix matrix{};
    // With an empty matrix no slot comes from the keyboard, and this profile gives slot 8.
    EXPECT_EQ(RecordingSlot(*profile, matrix, 30), 8);
    matrix[30] = 0xB4 + 2;
    // A matrix code of 0xB4 + n names slot n directly, here slot 2.
    EXPECT_EQ(RecordingSlot(*profile, matrix, 30), 2);
    matrix[30] = 0xB4 + 10; // no slot of the keyboard's ten
    // 0xB4 + 10 is past the ten slots, and position 200 is outside the matrix, so both fall back
    // to slot 8.
    EXPECT_EQ(RecordingSlot(*profile, matrix, 30), 8);
    EXPECT_EQ(RecordingSlot(*profile, matrix, 200), 8);
}

TEST(Recording, TheBlockBecomesAMacroKeyOrTheInstantFile) {
    MacroBlock block{};
    block[0] = 0x01;
    block[1] = 0x02;
    // Events 0 and 1 are set, event 2 is all zero, and event 3 follows with target 0x05.
    const uint8_t events[] = {0x80, 0x00, 0x04, 0x00, 0x05, 0x04, 0, 0, 0, 0x80, 0, 0x05};
    std::copy(std::begin(events), std::end(events), block.begin() + 2);

    tagBUTTON_INFO key{};
    key.kind = KeyKind::disabled;
    key.functionCode = 0x1D1;
    platform::copy_to_array(key.macroName, u"old");
    platform::copy_to_array(key.iconPath, u"/old.bmp");
    platform::copy_to_array(key.programPath, u"/bin/true");
    AssignRecording(key, block);
    EXPECT_EQ(key.kind, KeyKind::function);
    EXPECT_EQ(key.functionCode, 0x200);
    // Bytes 0 and 1 are the repeat, high byte first: 0x01 0x02 gives 0x0102.
    EXPECT_EQ(key.repeat, 0x0102);
    EXPECT_EQ(key.eventCount, 2) << "events up to the first empty one";
    EXPECT_EQ(key.events[3].b2, 0x05) << "the area is copied whole";
    // The macro name and the icon are cleared, while the program path is kept.
    EXPECT_EQ(platform::array_text(key.macroName), u"");
    EXPECT_EQ(platform::array_text(key.iconPath), u"");
    EXPECT_EQ(platform::array_text(key.programPath), u"/bin/true");

    block.fill(0x11);
    AssignRecording(key, block);
    // Without an empty event the count covers the whole area: the 240 bytes after the two repeat
    // bytes hold 80 events of three bytes.
    EXPECT_EQ(key.eventCount, 80);

    const MacroRecord record = InstantRecording(block);
    EXPECT_EQ(record.repeat, 0x1111);
    EXPECT_EQ(record.events[79].b2, 0x11);
    // The instant record takes the same repeat and events but gets no file path.
    EXPECT_EQ(platform::array_text(record.filePath), u"");
}

TEST(ProgramLaunch, ShortcutsGiveTheirProgramWithoutX86WhenItIsMissing) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("launch-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto shortcut = [&](const char* name, const std::string& exec) {
        // Each shortcut holds a desktop entry whose Exec line ends in " %U". The expectations show
        // that this placeholder and the quotes around the program are stripped.
        std::ofstream(folder / name)
            << "[Desktop Entry]\nType=Application\nExec=" << exec << " %U\n";
        return platform::utf8_to_utf16((folder / name).string());
    };
    const std::string present = (folder / "tool (x86)").string();
    std::ofstream(present) << "#!/bin/sh\n";
    const std::u16string x86 = platform::utf8_to_utf16(present);

    // The program with "(x86)" exists, so it is kept as written.
    EXPECT_EQ(LaunchTarget(shortcut("a.desktop", "\"" + present + "\"")), x86);
    // The extension is matched without case. No such program exists, so " (x86)" is removed from
    // every part of the path.
    EXPECT_EQ(LaunchTarget(shortcut("b.DESKTOP", "\"/opt/Game (x86)/bin (x86)/game\"")),
              u"/opt/Game/bin/game");
    EXPECT_EQ(LaunchTarget(x86), x86) << "not a shortcut: kept as it is";
    std::ofstream(folder / "c.desktop") << "[Desktop Entry]\nType=Application\n";
    const std::u16string broken = platform::utf8_to_utf16((folder / "c.desktop").string());
    // A desktop entry without an Exec line is returned as given.
    EXPECT_EQ(LaunchTarget(broken), broken) << "no program to start: opening it fails later";
    // The folder name carries the process id, and it is removed at the end so later runs start
    // without these files.
    std::filesystem::remove_all(folder);
}
