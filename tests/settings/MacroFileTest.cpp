/*
 * Writes and reads macro files in a test user folder and checks their exact text, their step count
 * and their handling of bad input. The fixture creates the Macros/FPS group folder and takes the
 * file path from MacroFilePath. Its helpers build the expected event area or write a file by hand.
 * A file holds a [Setting] section with the paths, Count, ReaptTimes and MacroSetting_0, which
 * stores the events as hexadecimal digits followed by a checksum.
 */
#include "settings/MacroFile.h"

#include "SettingsFolder.h"
#include "platform/base/Format.h"
#include "settings/MacroEvents.h"
#include "settings/UserFolder.h"

#include <cstring>

namespace {

using namespace settings;

class MacroFile : public SettingsFolder {
protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(PrepareUserFolders());
        std::filesystem::create_directories(platform::path::native(UserFolder() + u"Macros/FPS"));
        path_ = *MacroFilePath(u"FPS", u"Reload");
    }
    // The event area as it is stored: 480 digits and the checksum.
    static std::u16string Encoded(const MacroEvent (&events)[kMacroEventCount]) {
        // Each event adds six digits, so 80 events give 480; the checksum adds two more, the byte
        // sum mod 256.
        std::u16string text;
        unsigned sum = 0;
        for (const MacroEvent& e : events) {
            text += platform::format(u"%02X%02X%02X", e.b0, e.b1, e.b2);
            sum += e.b0 + e.b1 + e.b2;
        }
        return text + platform::format(u"%02X", sum % 256);
    }
    void WriteMacro(std::u16string_view count, std::u16string_view area) {
        // Writes only Count and the event area, so a test controls exactly what ReadMacroFile
        // sees.
        WriteText(path_, u"[Setting]\r\nCount=" + std::u16string(count) + u"\r\nMacroSetting_0=" +
                             std::u16string(area) + u"\r\n");
    }

    std::u16string path_;
    // Value-initialised, so every field starts at zero.
    MacroRecord record_{};
};

TEST_F(MacroFile, AFiveStepMacroIsSavedAndReadBack) {
    record_.repeat = 7;
    platform::copy_to_array(record_.filePath, path_);
    platform::copy_to_array(record_.iconPath, u"/home/u/reload.bmp");
    record_.events[0] = KeyEvent(true, 400, 0x04);
    record_.events[1] = KeyEvent(false, 0, 0x04);
    const auto move = RelativeMove(-5, 3);
    record_.events[2] = move.slots[0];
    record_.events[3] = move.slots[1];
    record_.events[4] = KeyEvent(true, 20, kMouseLeft);
    // Count is written as the number of non-empty slots, 5 here, and the entries come in the order
    // expected below.
    ASSERT_TRUE(WriteMacroFile(record_, path_));

    EXPECT_EQ(ReadBytes(path_),
              Utf16File(u"[Setting]\r\nMacroFilePath=" + path_ +
                        u"\r\nMacroIconPath=/home/u/reload.bmp\r\nCount=5\r\nReaptTimes=7\r\n"
                        u"MacroSetting_0=" +
                        Encoded(record_.events) + u"\r\n"));
    // The first five events as digits: 801404 is a press of key 0x04 after 400 ms, 000004 its
    // release, 0005BE and 0003BD the move, and 8001B7 a 20 ms press of kMouseLeft.
    EXPECT_EQ(Encoded(record_.events).substr(0, 30), u"8014040000040005BE0003BD8001B7");
    EXPECT_EQ(Encoded(record_.events).size(), 482u);

    MacroRecord read{};
    // ReadMacroFile leaves filePath as it was; the path is not taken from the file.
    platform::copy_to_array(read.filePath, u"kept");
    EXPECT_EQ(ReadMacroFile(path_, read), 5);
    EXPECT_EQ(read.repeat, 7);
    EXPECT_EQ(platform::array_text(read.iconPath), u"/home/u/reload.bmp");
    EXPECT_EQ(platform::array_text(read.filePath), u"kept");
    EXPECT_EQ(std::memcmp(read.events, record_.events, sizeof read.events), 0);
}

TEST_F(MacroFile, AnEmptyAreaIsStoredAsZeros) {
    ASSERT_TRUE(WriteMacroFile(record_, path_));
    // With no events the area is 482 zeros, since the checksum of zero bytes is 00.
    EXPECT_EQ(ReadBytes(path_), Utf16File(u"[Setting]\r\nMacroFilePath=\r\nMacroIconPath=\r\n"
                                          u"Count=0\r\nReaptTimes=0\r\nMacroSetting_0=" +
                                          std::u16string(482, u'0') + u"\r\n"));
    EXPECT_EQ(ReadMacroFile(path_, record_), 0);
}

TEST_F(MacroFile, StepCountIsTheSmallerOfCountAndNonEmptySlots) {
    MacroEvent ten[kMacroEventCount] = {};
    for (int i = 0; i < 10; ++i) {
        ten[i] = KeyEvent(i % 2 == 0, 100, static_cast<uint8_t>(0x04 + i / 2));
    }
    struct Case {
        std::u16string count;
        int steps;
    };
    // The step count is the smaller of Count and the non-empty slots. A Count that is negative,
    // empty or not a number gives 0, while an oversized number still gives the 10 non-empty slots.
    const Case cases[] = {{u"12", 10}, {u"3", 3}, {u"10", 10},         {u"-1", 0},
                          {u"", 0},    {u"x", 0}, {u"99999999999", 10}};
    for (const Case& c : cases) {
        WriteMacro(c.count, Encoded(ten));
        EXPECT_EQ(ReadMacroFile(path_, record_), c.steps) << platform::utf16_to_utf8(c.count);
    }
}

TEST_F(MacroFile, ADamagedAreaReadsAsNoSteps) {
    MacroEvent events[kMacroEventCount] = {};
    events[0] = KeyEvent(true, 0, 0x2C);
    events[1] = KeyEvent(false, 60, 0x2C);
    const std::u16string good = Encoded(events);
    std::u16string changed = good, badSum = good;
    // Index 5 is the low digit of the first key code, the C of 2C, so D is a real change that only
    // the checksum can catch.
    changed[5] = u'D';
    // Flips the last checksum digit between 0 and 1 so it always differs.
    badSum[481] = badSum[481] == u'0' ? u'1' : u'0';
    struct Case {
        const char* what;
        std::u16string area;
        int steps;
    };
    const Case cases[] = {
        {"intact", good, 2},
        {"lower case", platform::to_ascii_lower(good), 2},
        {"one digit changed", changed, 0},
        {"checksum changed", badSum, 0},
        {"one digit short", good.substr(1), 0},
        {"one digit more", good + u"0", 0},
        {"empty", u"", 0},
    };
    for (const Case& c : cases) {
        // Filling with 0x77 first shows that a rejected area clears the events instead of leaving
        // old bytes.
        std::memset(record_.events, 0x77, sizeof record_.events);
        WriteMacro(u"2", c.area);
        EXPECT_EQ(ReadMacroFile(path_, record_), c.steps) << c.what;
        EXPECT_EQ(CountNonEmpty(record_.events), c.steps) << c.what;
    }
}

TEST_F(MacroFile, MissingAndOversizedValues) {
    const std::u16string longIcon = u"/" + std::u16string(400, u'i');
    // The file has no Count and no event area, so the read gives 0 steps. ReaptTimes and the
    // 401-character icon path are still taken, with the path cut to 259 characters.
    WriteText(path_, u"[Setting]\r\nReaptTimes=70000\r\nMacroIconPath=" + longIcon + u"\r\n");
    record_.repeat = 9;
    EXPECT_EQ(ReadMacroFile(path_, record_), 0);
    EXPECT_EQ(record_.repeat, 70000 % 65536); // kept in 16 bits
    EXPECT_EQ(platform::array_text(record_.iconPath), longIcon.substr(0, 259));

    const std::u16string absent = UserFolder() + u"Macros/FPS/Absent.macro";
    // A missing file reads as 0 steps and resets repeat and the icon path, and reading does not
    // create it.
    EXPECT_EQ(ReadMacroFile(absent, record_), 0);
    EXPECT_EQ(record_.repeat, 0);
    EXPECT_EQ(platform::array_text(record_.iconPath), u"");
    EXPECT_FALSE(Exists(absent));
}

TEST_F(MacroFile, WritingKeepsOtherKeysAndIconInformationIsRead) {
    WriteText(path_, u"[Setting]\r\nMacroIconName=star\r\nCount=40\r\n");
    platform::copy_to_array(record_.iconPath, u"/pics/star.jpg");
    record_.events[0] = KeyEvent(true, 0, 0x04);
    // Writing updates Count in place, keeps the unknown MacroIconName entry, and adds the missing
    // entries after it.
    ASSERT_TRUE(WriteMacroFile(record_, path_));
    EXPECT_EQ(ReadBytes(path_),
              Utf16File(u"[Setting]\r\nMacroIconName=star\r\nCount=1\r\nMacroFilePath=\r\n"
                        u"MacroIconPath=/pics/star.jpg\r\nReaptTimes=0\r\nMacroSetting_0=" +
                        Encoded(record_.events) + u"\r\n"));
    const MacroIconInfo info = ReadMacroIconInfo(path_);
    EXPECT_EQ(info.iconPath, u"/pics/star.jpg");
    EXPECT_EQ(info.iconName, u"star");
    // A file that does not exist gives an empty icon name.
    EXPECT_EQ(ReadMacroIconInfo(path_ + u"x").iconName, u"");
}

TEST_F(MacroFile, MacroPathsStayInTheirGroupFolder) {
    // The path is the user folder, then Macros, the group and the name with .macro. A group or
    // name that is empty, is .., or holds a separator gives no path.
    EXPECT_EQ(MacroFilePath(u"FPS", u"Reload"), UserFolder() + u"Macros/FPS/Reload.macro");
    for (auto [group, name] : {std::pair{u"FPS", u".."},
                               {u"..", u"x"},
                               {u"FPS", u""},
                               {u"", u"x"},
                               {u"a/b", u"x"},
                               {u"FPS", u"..\\x"}}) {
        EXPECT_FALSE(MacroFilePath(group, name).has_value());
    }
}

} // namespace
