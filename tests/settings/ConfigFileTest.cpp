/*
 * Tests for how the settings code reads and writes config.ini and the per-profile .ini files under
 * the user folder's MECHANICAL directory. Each test starts from freshly prepared user folders and
 * defaulted settings, then writes the config text it needs. Reading fills the settings and writes
 * back whatever a fresh installation lacks, and peeking reads without writing. Further tests cover
 * clamping of out-of-range values, the list size, names that are too long, where descriptors and
 * brightness are written, refusal of names that leave the folder, and a home where no folder can
 * be created. Files are compared byte for byte with UTF-16 text that uses CRLF line endings.
 */
#include "settings/ConfigFile.h"

#include "SettingsFolder.h"
#include "platform/base/Text.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"

#include <cstring>
#include <memory>

namespace {

using namespace settings;

class ConfigFile : public SettingsFolder {
protected:
    // Every test starts with the folders in place and the settings at their defaults, before any
    // config file exists.
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(PrepareUserFolders());
        ResetSettings(*settings_);
    }
    // Paths the code under test is expected to use, built here independently so the tests can
    // check them.
    std::u16string Config() const { return UserFolder() + u"MECHANICAL/config.ini"; }
    std::u16string ProfileFile(std::u16string_view name) const {
        return UserFolder() + u"MECHANICAL/Profiles/" + std::u16string(name) + u".ini";
    }

    // Heap-allocated, and reset in SetUp.
    std::unique_ptr<tagMECHANICAL_SETTING> settings_ = std::make_unique<tagMECHANICAL_SETTING>();
};

TEST_F(ConfigFile, PluginStartCreatesTheUserFolders) {
    for (const char16_t* folder :
         {u"", u"Macros/", u"MECHANICAL/Profiles/", u"MECHANICAL/Skins/Profile/"}) {
        EXPECT_TRUE(platform::path::folder_exists(UserFolder() + folder))
            << platform::utf16_to_utf8(folder);
    }
    EXPECT_EQ(ConfigFilePath(), Config());
    // The instant macro sits directly in the user folder, not under Macros/.
    EXPECT_EQ(InstantMacroPath(), UserFolder() + u"InstBtn.macro");
}

TEST_F(ConfigFile, ReadingAnEmptyFolderLeavesAFreshInstallation) {
    ReadSettings(*settings_);

    // A fresh read writes the list size of 3, the mapping of modes 1..3 to profiles 0..2, and
    // three default descriptors. No [Setting] section is written, although pollingRate is 3 in
    // memory.
    EXPECT_EQ(ReadBytes(Config()), Utf16File(u"[MyXlistNumber]\r\n"
                                             u"TotalListNumber=3\r\n"
                                             u"[ProfileData]\r\n"
                                             u"Mode_1=0\r\n"
                                             u"Mode_2=1\r\n"
                                             u"Mode_3=2\r\n"
                                             u"[MyXlistIconInfo0]\r\n"
                                             u"ProfileID=0\r\n"
                                             u"ProfileName=Profile 1\r\n"
                                             u"ProfileIconName=\r\n"
                                             u"ProfileColor=255\r\n"
                                             u"ProfileBright=3\r\n"
                                             u"[MyXlistIconInfo1]\r\n"
                                             u"ProfileID=1\r\n"
                                             u"ProfileName=Profile 2\r\n"
                                             u"ProfileIconName=\r\n"
                                             u"ProfileColor=255\r\n"
                                             u"ProfileBright=3\r\n"
                                             u"[MyXlistIconInfo2]\r\n"
                                             u"ProfileID=2\r\n"
                                             u"ProfileName=Profile 3\r\n"
                                             u"ProfileIconName=\r\n"
                                             u"ProfileColor=255\r\n"
                                             u"ProfileBright=3\r\n"));
    for (const char16_t* name : {u"Profile 1", u"Profile 2", u"Profile 3"}) {
        // Each default profile also gets its own file naming the profile.
        EXPECT_EQ(ReadBytes(ProfileFile(name)),
                  Utf16File(u"[GROUP]\r\nCurrentProfileName=" + std::u16string(name) + u"\r\n"));
    }
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(settings_->descriptors[m].ProfileID, m);
        EXPECT_EQ(settings_->descriptors[m].ProfileBright, 3);
    }
    EXPECT_EQ(settings_->pollingRate, 3);

    // A second read finds everything in place and changes nothing.
    const std::string before = ReadBytes(Config());
    // The second read finds nothing missing and leaves the file byte-identical.
    ReadSettings(*settings_);
    EXPECT_EQ(ReadBytes(Config()), before);
}

TEST_F(ConfigFile, ExistingEntriesAreReadAsTheyStand) {
    WriteText(Config(), u"[Setting]\r\nProfile=2\r\nKeyMode=1\r\nSyncMode=1\r\n"
                        u"[MyXlistNumber]\r\nTotalListNumber=7\r\n"
                        u"[ProfileData]\r\nMode_1=0\r\nMode_2=5\r\nMode_3=2\r\n"
                        u"[MyXlistIconInfo0]\r\nProfileName=Work\r\nProfileColor=65280\r\n"
                        u"[MyXlistIconInfo5]\r\nProfileID=1\r\nProfileName=Game\r\n"
                        u"ProfileIconName=game.png\r\nProfileColor=16711680\r\nProfileBright=4\r\n"
                        u"[MyXlistIconInfo2]\r\nProfileName=Third\r\n");
    const std::string before = ReadBytes(Config());
    ReadSettings(*settings_);

    // The file names TotalListNumber=7 but only some descriptor sections exist, and even so
    // nothing is written.
    EXPECT_EQ(ReadBytes(Config()), before); // nothing is missing, so nothing is written
    EXPECT_EQ(settings_->mode, 2);
    EXPECT_EQ(settings_->keyMode, 1);
    EXPECT_EQ(settings_->pollingRate, 3); // missing PollingRate
    EXPECT_EQ(settings_->syncMode, 1);
    // Mode_2=5 makes the second descriptor come from [MyXlistIconInfo5]. Its ProfileID is 5, the
    // section number, not the stored ProfileID=1.
    const tagPROFILE_ICONINFO& game = settings_->descriptors[1];
    EXPECT_EQ(game.ProfileID, 5);
    EXPECT_EQ(platform::array_text(game.ProfileName), u"Game");
    EXPECT_EQ(platform::array_text(game.ProfileIconName), u"game.png");
    EXPECT_EQ(game.ProfileColor, 0xFF0000u);
    EXPECT_EQ(game.ProfileBright, 4);
    EXPECT_EQ(platform::array_text(settings_->descriptors[0].ProfileName), u"Work");
    EXPECT_EQ(settings_->descriptors[0].ProfileColor, 0xFF00u);
    // A present section that lacks ProfileBright reads as 0, not as the default 3.
    EXPECT_EQ(settings_->descriptors[0].ProfileBright, 0);
    EXPECT_EQ(settings_->descriptors[2].ProfileID, 2);
    EXPECT_FALSE(Exists(ProfileFile(u"Game"))); // reading a descriptor creates no profile
}

// Watchers read the same values without writing what a fresh installation lacks.
TEST_F(ConfigFile, PeekingReadsLikeReadingAndWritesNothing) {
    // Mode_2=4 points the second descriptor at section 4. The third descriptor has no section and
    // gets its default name in memory only.
    WriteText(Config(), u"[Setting]\r\nProfile=1\r\nPollingRate=1\r\n"
                        u"[ProfileData]\r\nMode_2=4\r\n"
                        u"[MyXlistIconInfo4]\r\nProfileName=Game\r\nProfileColor=65280\r\n");
    const std::string before = ReadBytes(Config());
    PeekSettings(*settings_);

    EXPECT_EQ(ReadBytes(Config()), before);
    EXPECT_EQ(settings_->mode, 1);
    EXPECT_EQ(settings_->pollingRate, 1);
    EXPECT_EQ(platform::array_text(settings_->descriptors[1].ProfileName), u"Game");
    EXPECT_EQ(settings_->descriptors[1].ProfileColor, 0xFF00u);
    EXPECT_EQ(platform::array_text(settings_->descriptors[2].ProfileName), u"Profile 3");
    EXPECT_FALSE(Exists(ProfileFile(u"Profile 3")));
}

TEST_F(ConfigFile, SettingValuesOutsideTheirRangeAreClampedToDefaults) {
    WriteText(Config(), u"[Setting]\r\nProfile=258\r\nKeyMode=257\r\nPollingRate=-1\r\n"
                        u"SyncMode=2\r\n");
    // Reading alone keeps the stored values. ClampSettings then replaces each out-of-range value
    // with its default: 258, 257, -1 and 2 become 0, 0, 3 and 0.
    ReadSettings(*settings_);
    ClampSettings(*settings_);
    EXPECT_EQ(settings_->mode, 0);
    EXPECT_EQ(settings_->keyMode, 0);
    EXPECT_EQ(settings_->pollingRate, 3);
    EXPECT_EQ(settings_->syncMode, 0);
}

TEST_F(ConfigFile, ListSizeBelowThreeIsRaisedToThree) {
    struct Case {
        const char16_t* stored; // nullptr: missing
        int32_t after;
    };
    // A missing, smaller or negative count becomes 3, and values of 3 or more are kept.
    const Case cases[] = {{nullptr, 3}, {u"2", 3}, {u"-4", 3}, {u"3", 3}, {u"7", 7}};
    for (const Case& c : cases) {
        std::u16string text = u"[ProfileData]\r\nMode_1=0\r\nMode_2=1\r\nMode_3=2\r\n";
        if (c.stored != nullptr) {
            text += u"[MyXlistNumber]\r\nTotalListNumber=" + std::u16string(c.stored) + u"\r\n";
        }
        // The whole config is replaced on each pass, so cases do not affect one another.
        WriteText(Config(), text);
        ReadSettings(*settings_);
        EXPECT_EQ(ReadListSize(), c.after) << (c.stored ? "set" : "missing");
    }
}

TEST_F(ConfigFile, ProfileListFollowsTheListSize) {
    ReadSettings(*settings_);
    const auto list = ReadProfileList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(platform::array_text(list[2].ProfileName), u"Profile 3");
    EXPECT_EQ(list[2].ProfileID, 2);

    // Negative, empty and very large counts never give more entries than kMaxProfileCount.
    for (const char16_t* count : {u"-5", u"", u"2147483647"}) {
        WriteText(Config(), u"[MyXlistNumber]\r\nTotalListNumber=" + std::u16string(count));
        EXPECT_LE(ReadProfileList().size(), size_t(kMaxProfileCount));
    }
}

TEST_F(ConfigFile, LongNamesAreCutTo259Characters) {
    const std::u16string longName(300, u'n');
    WriteText(Config(), u"[MyXlistIconInfo0]\r\nProfileName=" + longName + u"\r\nProfileIconName=" +
                            longName + u"\r\n");
    tagPROFILE_ICONINFO descriptor;
    ReadDescriptor(0, descriptor);
    // Both names are cut to their first 259 characters.
    EXPECT_EQ(platform::array_text(descriptor.ProfileName), longName.substr(0, 259));
    EXPECT_EQ(platform::array_text(descriptor.ProfileIconName), longName.substr(0, 259));
}

TEST_F(ConfigFile, SettingsAndDeviceStateWrites) {
    settings_->mode = 1;
    settings_->keyMode = 1;
    settings_->pollingRate = 2;
    settings_->syncMode = 1;
    ASSERT_TRUE(WriteSettings(*settings_));
    ASSERT_TRUE(WriteFirmwareVersion(259));
    ASSERT_TRUE(WritePlugState(1));
    ASSERT_TRUE(WriteModeProfileID(2, 4));
    // Keys are written in call order under [Setting]. Mode index 2 is stored as Mode_3, since the
    // key names count from 1.
    EXPECT_EQ(ReadBytes(Config()),
              Utf16File(u"[Setting]\r\nProfile=1\r\nKeyMode=1\r\nPollingRate=2\r\nSyncMode=1\r\n"
                        u"FWVersion=259\r\nPlug=1\r\n[ProfileData]\r\nMode_3=4\r\n"));
    EXPECT_EQ(ReadModeProfileID(2), 4);
    // Mode_1 is absent, so its profile ID reads as -1.
    EXPECT_EQ(ReadModeProfileID(0), -1);

    auto read = std::make_unique<tagMECHANICAL_SETTING>();
    ResetSettings(*read);
    // A separately reset structure reads back the written values, which shows the write
    // round-trips.
    ReadSettings(*read);
    EXPECT_EQ(read->mode, 1);
    EXPECT_EQ(read->keyMode, 1);
    EXPECT_EQ(read->pollingRate, 2);
    EXPECT_EQ(read->syncMode, 1);
}

TEST_F(ConfigFile, WriteDescriptorCreatesTheProfileOfANewName) {
    tagPROFILE_ICONINFO descriptor;
    // The descriptor is defaulted for index 4 before its fields are changed.
    ResetDescriptor(descriptor, 4);
    platform::copy_to_array(descriptor.ProfileName, u"Racing");
    platform::copy_to_array(descriptor.ProfileIconName, u"car.png");
    descriptor.ProfileBright = 1;
    ASSERT_TRUE(WriteDescriptor(descriptor, 4));
    // Writing a name that has no profile file yet creates that file and resets the caller's
    // brightness from 1 to 3.
    EXPECT_EQ(descriptor.ProfileBright, 3);
    EXPECT_TRUE(Exists(ProfileFile(u"Racing")));

    descriptor.ProfileBright = 1; // the profile exists now: the level is written as it is
    ASSERT_TRUE(WriteDescriptor(descriptor, 4));
    EXPECT_EQ(ReadBytes(Config()),
              Utf16File(u"[MyXlistIconInfo4]\r\nProfileID=4\r\nProfileName=Racing\r\n"
                        u"ProfileIconName=car.png\r\nProfileColor=255\r\nProfileBright=1\r\n"));
    tagPROFILE_ICONINFO read;
    ReadDescriptor(4, read);
    // The read-back descriptor matches the written one byte for byte, including the unused parts
    // of its name arrays.
    EXPECT_EQ(std::memcmp(&read, &descriptor, sizeof read), 0);
}

TEST_F(ConfigFile, BrightnessGoesToTheSectionOfTheProfileTheModeUses) {
    ReadSettings(*settings_);
    // Mode 1 now uses profile 0: its brightness belongs to [MyXlistIconInfo0], and the
    // mode-index section [MyXlistIconInfo1] belongs to another profile.
    ASSERT_TRUE(WriteModeProfileID(1, 0));
    // Re-reading picks up the new mapping, so the second descriptor is now profile 0's.
    ReadSettings(*settings_);
    settings_->mode = 1;
    settings_->descriptors[1].ProfileBright = 1;
    ASSERT_TRUE(WriteBrightness(*settings_));

    tagPROFILE_ICONINFO profile0, profile1;
    ReadDescriptor(0, profile0);
    ReadDescriptor(1, profile1);
    EXPECT_EQ(profile0.ProfileBright, 1);
    EXPECT_EQ(profile1.ProfileBright, 3);

    // The plug-in's refresh reads the same section and changes only the brightness.
    settings_->descriptors[1].ProfileBright = 0;
    // Reads the brightness back from the section of profile 0 and leaves the other fields as the
    // earlier read set them.
    ReadBrightness(*settings_);
    EXPECT_EQ(settings_->descriptors[1].ProfileBright, 1);
    EXPECT_EQ(settings_->descriptors[1].ProfileID, 0);
    EXPECT_EQ(platform::array_text(settings_->descriptors[1].ProfileName), u"Profile 1");
}

TEST_F(ConfigFile, BrightnessWriteCreatesAMissingProfileFile) {
    ReadSettings(*settings_);
    // With the profile file removed, the brightness write is expected to create it again.
    std::filesystem::remove(platform::path::native(ProfileFile(u"Profile 1")));
    settings_->descriptors[0].ProfileBright = 2;
    ASSERT_TRUE(WriteBrightness(*settings_));
    EXPECT_EQ(ReadBytes(ProfileFile(u"Profile 1")),
              Utf16File(u"[GROUP]\r\nCurrentProfileName=Profile 1\r\n"));
}

TEST_F(ConfigFile, NamesThatLeaveTheFolderAreRefusedAndNothingIsWritten) {
    // An empty name, "..", a climb out of the folder and a backslash path are all refused by both
    // writers.
    for (const char16_t* name : {u"", u"..", u"../../escape", u"a\\b"}) {
        tagPROFILE_ICONINFO descriptor;
        ResetDescriptor(descriptor, 0);
        platform::copy_to_array(descriptor.ProfileName, name);
        EXPECT_FALSE(WriteDescriptor(descriptor, 0));

        settings_->descriptors[0] = descriptor;
        EXPECT_FALSE(WriteBrightness(*settings_));
    }
    // No write succeeded, so no config file or escaped file exists anywhere.
    EXPECT_FALSE(Exists(Config()));
    EXPECT_FALSE(Exists(UserFolder() + u"MECHANICAL/escape.ini"));
    EXPECT_FALSE(Exists(UserFolder() + u"escape.ini"));
}

using NoRoamingFolder = SettingsFolder;

TEST_F(NoRoamingFolder, NothingIsWritten) {
    // A plain file where the configuration folder's parent should be means XDG_CONFIG_HOME points
    // below a file, so nothing can be created there. Running from Root lets the final check catch
    // any file written relative to the working directory.
    WriteText(Root() + u"blocker", u"");
    ::setenv("XDG_CONFIG_HOME", platform::path::native(Root() + u"blocker/config").c_str(), 1);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(platform::path::native(Root()));

    auto settings = std::make_unique<tagMECHANICAL_SETTING>();
    ResetSettings(*settings);
    ReadSettings(*settings);
    // Reading still yields the defaults in memory even though nothing can be stored.
    EXPECT_EQ(platform::array_text(settings->descriptors[2].ProfileName), u"Profile 3");
    EXPECT_FALSE(WriteSettings(*settings));
    EXPECT_FALSE(WriteProfile(u"Profile 1", settings->profile));
    EXPECT_FALSE(PrepareUserFolders());
    // With no usable folder, the config path is empty.
    EXPECT_EQ(ConfigFilePath(), u"");

    // The working directory is restored before Root is counted.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(platform::path::native(Root())),
                            std::filesystem::directory_iterator()),
              1); // only the blocking file
}

} // namespace
