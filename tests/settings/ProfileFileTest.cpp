/*
 * Writes and reads profile files in a test user folder and checks their exact contents, their
 * round trip, and how damage and bad names are handled. Profiles live in MECHANICAL/Profiles as
 * name.ini under a [GROUP] section. Each record is stored as hexadecimal digits of its raw bytes
 * plus a two-digit checksum, the byte sum mod 256. The fixture resets profile_ to the defaults
 * before each test. PathOf builds the file path, Entry pulls one value back out of a written file,
 * and FillNonDefault builds a record where a lost field cannot match by chance.
 */
#include "settings/ProfileFile.h"

#include "SettingsFolder.h"
#include "platform/base/Format.h"
#include "settings/Defaults.h"
#include "settings/MacroEvents.h"
#include "settings/UserFolder.h"

#include <cstring>
#include <memory>
#include <random>

namespace {

using namespace settings;

class ProfileFile : public SettingsFolder {
protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(PrepareUserFolders());
        // Tests that write without setting fields therefore store the default record.
        ResetProfileData(*profile_);
    }
    std::u16string PathOf(std::u16string_view name) const {
        return UserFolder() + u"MECHANICAL/Profiles/" + std::u16string(name) + u".ini";
    }
    // The text of one entry of the file, without its line end.
    std::u16string Entry(std::u16string_view name, std::u16string_view key) const {
        const std::string bytes = ReadBytes(PathOf(name));
        std::u16string text;
        // Starts at byte 2 to skip the two bytes before the text, and joins each pair of bytes low
        // byte first into one UTF-16 unit; a trailing odd byte is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                 static_cast<uint8_t>(bytes[i + 1]) << 8));
        }
        // The line end in front keeps a key such as BUTTON_INFO_5 from matching inside
        // G_BUTTON_INFO_5. The = after it keeps BUTTON_INFO_1 from matching BUTTON_INFO_10.
        const std::u16string start = u"\r\n" + std::u16string(key) + u"=";
        const size_t at = text.find(start);
        if (at == std::u16string::npos) {
            return u"<missing>";
        }
        const size_t from = at + start.size();
        // Without a later line end, find gives npos and substr takes the rest of the text.
        return text.substr(from, text.find(u"\r\n", from) - from);
    }
    // Every field set to a valid value other than its default.
    static void FillNonDefault(tagPROFILE_DATA& p) {
        // A fixed seed gives the same record on every run.
        std::mt19937 random(7);
        auto* bytes = reinterpret_cast<uint8_t*>(&p);
        for (size_t i = 0; i < sizeof p; ++i) {
            // Values run from 1 to 255, so no byte is left at zero.
            bytes[i] = static_cast<uint8_t>(random() % 255 + 1);
        }
        for (auto& link : p.linkExe) {
            for (auto& c : link) {
                c = static_cast<char16_t>(u'a' + random() % 26);
            }
            link[259] = 0;
        }
        // The pointer walks through keys and runs on into gKeys, filling both arrays in one loop.
        for (tagBUTTON_INFO* key = p.keys; key != std::end(p.gKeys); ++key) {
            // Keeps eventCount within 0 to 80 and ends each text array with a zero, so clamping
            // after a read has nothing to change.
            key->eventCount = key->eventCount % 81;
            key->programPath[259] = key->iconPath[259] = key->macroName[49] = 0;
        }
        // Zero is a valid light value but not the default of 1.
        std::memset(&p.light, 0, sizeof p.light);
        // Each byte is within the maxima 3, 3, 4, 3, 3 and differs from the default 3, 0, 0, 1, 0.
        const uint8_t performance[] = {0, 3, 4, 2, 3};
        std::memcpy(p.performance.bytes, performance, sizeof performance);
    }

    std::unique_ptr<tagPROFILE_DATA> profile_ = std::make_unique<tagPROFILE_DATA>();
};

TEST_F(ProfileFile, ReadingAMissingProfileCreatesItAndGivesDefaults) {
    ASSERT_TRUE(ReadProfile(u"Game", *profile_));
    // A new file holds only the header and CurrentProfileName; the record entries appear once
    // WriteProfile runs.
    EXPECT_EQ(ReadBytes(PathOf(u"Game")), Utf16File(u"[GROUP]\r\nCurrentProfileName=Game\r\n"));
    auto defaults = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*defaults);
    EXPECT_EQ(std::memcmp(profile_.get(), defaults.get(), sizeof *defaults), 0);
}

TEST_F(ProfileFile, DefaultProfileEntries) {
    ASSERT_TRUE(WriteProfile(u"Default", *profile_));
    // The five bytes 03 00 00 01 00 are followed by their sum 04 as the checksum.
    EXPECT_EQ(Entry(u"Default", u"PERFORMANCE_INFO"), u"030000010004");
    std::u16string light;
    for (int i = 0; i < 127; ++i) {
        light += u"01";
    }
    // 127 light bytes of 1 sum to 127, so the checksum is 7F.
    EXPECT_EQ(Entry(u"Default", u"LIGHT_INFO"), light + u"7F");
    EXPECT_EQ(Entry(u"Default", u"LinkExe2"), u"");
    // A 1392-byte key record gives 2784 digits plus two checksum digits, all zero by default.
    EXPECT_EQ(Entry(u"Default", u"BUTTON_INFO_108"), std::u16string(2786, u'0'));
    EXPECT_EQ(Entry(u"Default", u"G_BUTTON_INFO_5").size(), 2786u);
}

TEST_F(ProfileFile, AllEntriesAreWrittenInTheirOrder) {
    // The expected order is the header, CurrentProfileName, LinkExe0 to 2, LIGHT_INFO,
    // PERFORMANCE_INFO, the 109 BUTTON_INFO entries and the 6 G_BUTTON_INFO entries.
    std::u16string expected = u"[GROUP]\r\nCurrentProfileName=Order\r\n";
    for (int i = 0; i < 3; ++i) {
        expected += platform::format(u"LinkExe%d=\r\n", i);
    }
    auto entry = [&](std::u16string_view key, const void* data, size_t size) {
        expected += std::u16string(key) + u"=";
        const auto* bytes = static_cast<const uint8_t*>(data);
        unsigned sum = 0;
        for (size_t i = 0; i < size; ++i) {
            expected += platform::format(u"%02X", bytes[i]);
            sum += bytes[i];
        }
        expected += platform::format(u"%02X\r\n", sum % 256);
    };
    // Sets one key to a function so at least one key record is not all zeros.
    profile_->keys[3].kind = KeyKind::function;
    profile_->keys[3].functionCode = 0x1C5;
    entry(u"LIGHT_INFO", &profile_->light, 127);
    entry(u"PERFORMANCE_INFO", &profile_->performance, 5);
    for (int i = 0; i < 109; ++i) {
        entry(platform::format(u"BUTTON_INFO_%d", i), &profile_->keys[i], 1392);
    }
    for (int i = 0; i < 6; ++i) {
        entry(platform::format(u"G_BUTTON_INFO_%d", i), &profile_->gKeys[i], 1392);
    }
    ASSERT_TRUE(WriteProfile(u"Order", *profile_));
    EXPECT_EQ(ReadBytes(PathOf(u"Order")), Utf16File(expected));
}

TEST_F(ProfileFile, EveryFieldReadsBackByteIdentical) {
    FillNonDefault(*profile_);
    ASSERT_TRUE(WriteProfile(u"Full", *profile_));

    auto read = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*read);
    ASSERT_TRUE(ReadProfile(u"Full", *read));
    // The read record is clamped without reset. Since every field is valid, clamping must change
    // nothing and the result must match byte for byte.
    ClampProfileData(*read, false);
    EXPECT_EQ(std::memcmp(read.get(), profile_.get(), sizeof *read), 0);

    // Writing what was read leaves the same file.
    const std::string first = ReadBytes(PathOf(u"Full"));
    ASSERT_TRUE(WriteProfile(u"Full", *read));
    EXPECT_EQ(ReadBytes(PathOf(u"Full")), first);
}

TEST_F(ProfileFile, DamageSpoilsOnlyItsOwnEntry) {
    FillNonDefault(*profile_);
    ASSERT_TRUE(WriteProfile(u"Damaged", *profile_));
    const std::string intact = ReadBytes(PathOf(u"Damaged"));
    const std::u16string value = Entry(u"Damaged", u"BUTTON_INFO_5");

    struct Case {
        const char* what;
        std::u16string damaged;
        bool accepted;
    };
    std::u16string changed = value, shorter = value.substr(1), foreign = value;
    // Flips one digit inside the record between 0 and 1, which only the checksum reveals.
    changed[100] = changed[100] == u'0' ? u'1' : u'0';
    // G is not a hexadecimal digit.
    foreign[7] = u'G';
    const Case cases[] = {
        {"one digit changed", changed, false},
        {"one digit missing", shorter, false},
        {"non-hexadecimal digit", foreign, false},
        {"lower-case digits", platform::to_ascii_lower(value), true},
    };
    for (const Case& c : cases) {
        std::string bytes = intact;
        // substr(2) drops the two bytes Utf16File puts before the text, so the piece can be found
        // in the middle of the file.
        const std::string from = Utf16File(u"BUTTON_INFO_5=" + value).substr(2);
        bytes.replace(bytes.find(from), from.size(),
                      Utf16File(u"BUTTON_INFO_5=" + c.damaged).substr(2));
        WriteBytes(PathOf(u"Damaged"), bytes);

        auto read = std::make_unique<tagPROFILE_DATA>();
        ResetProfileData(*read);
        ASSERT_TRUE(ReadProfile(u"Damaged", *read));
        // A rejected record keeps its default of all zeros; lower-case digits are accepted and
        // read as written.
        tagBUTTON_INFO expected5 = c.accepted ? profile_->keys[5] : tagBUTTON_INFO{};
        EXPECT_EQ(std::memcmp(&read->keys[5], &expected5, sizeof expected5), 0) << c.what;
        // The neighbours and the light record still read from their own entries, so one bad entry
        // does not spoil the rest.
        EXPECT_EQ(std::memcmp(&read->keys[4], &profile_->keys[4], sizeof read->keys[4]), 0);
        EXPECT_EQ(std::memcmp(&read->keys[6], &profile_->keys[6], sizeof read->keys[6]), 0);
        EXPECT_EQ(std::memcmp(&read->light, &profile_->light, sizeof read->light), 0);
    }
}

TEST_F(ProfileFile, LinkedProgramsAreReadWithoutWriting) {
    const std::u16string longPath = u"/opt/" + std::u16string(300, u'x');
    WriteText(PathOf(u"Links"),
              u"[GROUP]\r\nLinkExe0=/usr/bin/game\r\nLinkExe2=" + longPath + u"\r\n");
    const std::string before = ReadBytes(PathOf(u"Links"));
    char16_t paths[3][260];
    // 0x55 in every slot shows that each path, even an absent one, is overwritten.
    std::memset(paths, 0x55, sizeof paths);
    ASSERT_TRUE(ReadLinkedPrograms(u"Links", paths));
    EXPECT_EQ(platform::array_text(paths[0]), u"/usr/bin/game");
    EXPECT_EQ(platform::array_text(paths[1]), u"");
    // A path longer than the array is cut to 259 characters plus the terminating zero.
    EXPECT_EQ(platform::array_text(paths[2]), longPath.substr(0, 259));
    // Reading the links leaves the file byte for byte unchanged.
    EXPECT_EQ(ReadBytes(PathOf(u"Links")), before);

    // An absent profile succeeds with empty paths and creates no file.
    ASSERT_TRUE(ReadLinkedPrograms(u"Absent", paths));
    EXPECT_EQ(platform::array_text(paths[0]), u"");
    EXPECT_FALSE(Exists(PathOf(u"Absent")));
}

TEST_F(ProfileFile, ALinkedProgramTheFileCannotHoldIsNotLeftStale) {
    platform::copy_to_array(profile_->linkExe[0], u"/usr/bin/game");
    platform::copy_to_array(profile_->linkExe[1], u"/usr/bin/race");
    ASSERT_TRUE(WriteProfile(u"Links", *profile_));
    platform::copy_to_array(profile_->linkExe[0], u"/usr/bin/ga\nme");
    // A line break cannot be stored in an entry, so the write reports failure. The file is still
    // rewritten: LinkExe0 turns empty instead of keeping the old path, while LinkExe1 and the
    // header keep their values.
    EXPECT_FALSE(WriteProfile(u"Links", *profile_));
    char16_t paths[3][260];
    ASSERT_TRUE(ReadLinkedPrograms(u"Links", paths));
    EXPECT_EQ(platform::array_text(paths[0]), u"");
    EXPECT_EQ(platform::array_text(paths[1]), u"/usr/bin/race");
    EXPECT_EQ(Entry(u"Links", u"CurrentProfileName"), u"Links");
}

TEST_F(ProfileFile, AGivenFolderHoldsImportsAndExports) {
    const std::u16string exportFolder = Root() + u"export/";
    std::filesystem::create_directories(platform::path::native(exportFolder));
    profile_->performance.bytes[0] = 1;
    // The third argument names the folder; the file goes there and not into the Profiles folder.
    ASSERT_TRUE(WriteProfile(u"Shared", *profile_, exportFolder));
    EXPECT_TRUE(Exists(exportFolder + u"Shared.ini"));
    EXPECT_FALSE(Exists(PathOf(u"Shared")));

    auto read = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*read);
    ASSERT_TRUE(ReadProfile(u"Shared", *read, exportFolder));
    EXPECT_EQ(read->performance.bytes[0], 1);
}

TEST_F(ProfileFile, ANameDifferingOnlyInCaseFindsTheExistingFile) {
    profile_->performance.bytes[0] = 2;
    ASSERT_TRUE(WriteProfile(u"Game", *profile_));
    auto read = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*read);
    // The read finds the existing Game.ini despite the case difference and does not create
    // GAME.ini.
    ASSERT_TRUE(ReadProfile(u"GAME", *read));
    EXPECT_EQ(read->performance.bytes[0], 2);
    EXPECT_FALSE(Exists(PathOf(u"GAME")));
}

TEST_F(ProfileFile, UnusableNamesAreRefused) {
    char16_t paths[3][260];
    // Each name is empty, made of dots or holds a separator, and all four calls must refuse it.
    for (const char16_t* name : {u"", u".", u"..", u"../../../escape", u"sub/name"}) {
        EXPECT_FALSE(ReadProfile(name, *profile_)) << platform::utf16_to_utf8(name);
        EXPECT_FALSE(WriteProfile(name, *profile_)) << platform::utf16_to_utf8(name);
        EXPECT_FALSE(ReadLinkedPrograms(name, paths)) << platform::utf16_to_utf8(name);
        EXPECT_FALSE(CreateProfileFile(name)) << platform::utf16_to_utf8(name);
    }
    // Nothing is created outside the Profiles folder or under the ..ini name, and the folder stays
    // empty.
    EXPECT_FALSE(Exists(Root() + u"escape.ini"));
    EXPECT_FALSE(Exists(UserFolder() + u"MECHANICAL/Profiles/..ini"));
    EXPECT_TRUE(
        std::filesystem::is_empty(platform::path::native(UserFolder() + u"MECHANICAL/Profiles/")));
}

} // namespace
