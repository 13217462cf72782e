/*
 * Checks each profile operation on a known list built by MakeProfiles. Each test compares the
 * listed names, the mode profile IDs, saved_ and the exact bytes of the config file and the
 * profile files with what the operation should produce. Refused operations are checked by taking
 * the config bytes and the folder's file names before the call and comparing them afterwards.
 * Helpers build reference profile files in separate folders under Root(), so comparing bytes never
 * disturbs the profiles folder.
 */
#include "settings/ProfileOperations.h"

#include "ProfileListFolder.h"
#include "platform/system/PrivateProfile.h"

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace settings;
namespace profile = platform::profile;
using Names = std::vector<std::u16string>;

class ProfileOperations : public ProfileListFolder {
protected:
    int32_t ConfigInt(std::u16string_view section, std::u16string_view key) const {
        // -99 marks a missing key, so it cannot be confused with a real ID or with -1.
        return profile::read_int(ConfigPath(), section, key, -99);
    }
    std::array<int32_t, 3> ModeIds() const {
        return {ReadModeProfileID(0), ReadModeProfileID(1), ReadModeProfileID(2)};
    }
    // A profile file with some non-default content: a linked program and key 5 disabled.
    void WriteMarkedProfile(std::u16string_view name, std::u16string_view program) {
        // The profile data is allocated on the heap rather than the stack, like every
        // tagPROFILE_DATA in these tests.
        auto data = std::make_unique<tagPROFILE_DATA>();
        ResetProfileData(*data);
        platform::copy_to_array(data->linkExe[0], program);
        data->keys[5].kind = KeyKind::disabled;
        // The program and the disabled key let a test tell this file's own content apart from a
        // reset or freshly made profile.
        ASSERT_TRUE(WriteProfile(name, *data));
    }
    std::unique_ptr<tagPROFILE_DATA> Read(std::u16string_view name,
                                          std::u16string_view folder = {}) {
        auto data = std::make_unique<tagPROFILE_DATA>();
        // Resetting first means entries absent from the file keep their defaults. The result of
        // ReadProfile is not checked, so a missing file yields the reset data.
        ResetProfileData(*data);
        ReadProfile(name, *data, folder);
        return data;
    }
    // The bytes of the default profile file of a name, as a separate folder receives them.
    std::string DefaultProfileBytes(std::u16string_view name) {
        const std::u16string folder = Root() + u"defaults/";
        std::filesystem::create_directories(platform::path::native(folder));
        auto data = std::make_unique<tagPROFILE_DATA>();
        ResetProfileData(*data);
        // The reset data is written under the same name so the bytes match a reset profile of that
        // name exactly.
        EXPECT_TRUE(WriteProfile(name, *data, folder));
        return ReadBytes(folder + std::u16string(name) + u".ini");
    }
};

TEST_F(ProfileOperations, DeleteIsRefusedForEveryProfileAModeUses) {
    MakeProfiles({u"A", u"B", u"C"}, {0, 1, 2});
    for (int32_t index = 0; index < 3; ++index) {
        // MakeProfiles gave modes 0, 1 and 2 one profile each, so every index is in use.
        EXPECT_TRUE(IsProfileInUse(saved_, index));
        EXPECT_EQ(DeleteProfile(index, saved_), ProfileOutcome::failed);
    }
    EXPECT_EQ(ListedNames(), (Names{u"A", u"B", u"C"}));
    // No file was removed by the refused deletes.
    EXPECT_EQ(FileNames().size(), 3u);
}

// Profiles 0..3, modes using 0, 1 and 3: deleting profile 2 removes its file, moves profile 3
// down to 2 with the mode that used it and leaves the old last section behind.
TEST_F(ProfileOperations, DeleteRenumbersProfilesAndModes) {
    MakeProfiles({u"P0", u"P1", u"P2", u"P3"}, {0, 1, 3});
    // Modes use 0, 1 and 3, so index 2 is the one profile free to delete.
    ASSERT_FALSE(IsProfileInUse(saved_, 2));
    ASSERT_EQ(DeleteProfile(2, saved_), ProfileOutcome::done);

    EXPECT_FALSE(Exists(ProfilePath(u"P2")));
    EXPECT_EQ(ListedNames(), (Names{u"P0", u"P1", u"P3"}));
    // Mode 3 followed P3 from index 3 down to 2, while modes 1 and 2 kept 0 and 1.
    EXPECT_EQ(ModeIds(), (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(saved_.descriptors[2].ProfileID, 2);
    // ProfileColor=1193046 is 0x123456 from MakeProfiles written in decimal. TotalListNumber is 3,
    // so the fourth section lies beyond the list.
    const std::u16string expected =
        u"[MyXlistIconInfo0]\r\nProfileID=0\r\nProfileName=P0\r\nProfileIconName=\r\n"
        u"ProfileColor=1193046\r\nProfileBright=3\r\n"
        u"[MyXlistIconInfo1]\r\nProfileID=1\r\nProfileName=P1\r\nProfileIconName=\r\n"
        u"ProfileColor=1193046\r\nProfileBright=3\r\n"
        u"[MyXlistIconInfo2]\r\nProfileID=2\r\nProfileName=P3\r\nProfileIconName=\r\n"
        u"ProfileColor=1193046\r\nProfileBright=3\r\n"
        u"[MyXlistIconInfo3]\r\nProfileID=3\r\nProfileName=P3\r\nProfileIconName=\r\n"
        u"ProfileColor=1193046\r\nProfileBright=3\r\n"
        u"[MyXlistNumber]\r\nTotalListNumber=3\r\n"
        u"[ProfileData]\r\nMode_1=0\r\nMode_2=1\r\nMode_3=2\r\n";
    EXPECT_EQ(ReadBytes(ConfigPath()), Utf16File(expected));
}

TEST_F(ProfileOperations, CopyTakesTheFirstFreeNumberedNameAndLandsAfterItsSource) {
    MakeProfiles({u"Game", u"Race", u"Other"}, {0, 1, 2});
    WriteMarkedProfile(u"Game", u"/usr/bin/game");
    // An unlisted file already holds the name Game-copy, so the copy must skip to Game-copy1.
    WriteText(ProfilePath(u"Game-copy"), u"[GROUP]\r\n");
    tagPROFILE_ICONINFO source{};
    ReadDescriptor(0, source);
    platform::copy_to_array(source.ProfileIconName, u"game.png");
    source.ProfileBright = 2;
    ASSERT_TRUE(WriteDescriptor(source, 0));

    // Copying index 0 places the copy at index 1, shifting Race and Other up by one.
    ASSERT_EQ(CopyProfile(0, saved_), ProfileOutcome::done);

    // The copy's profile file is a byte-for-byte duplicate of the source, including its marked
    // content.
    EXPECT_EQ(ReadBytes(ProfilePath(u"Game-copy1")), ReadBytes(ProfilePath(u"Game")));
    EXPECT_EQ(ListedNames(), (Names{u"Game", u"Game-copy1", u"Race", u"Other"}));
    tagPROFILE_ICONINFO copy{};
    ReadDescriptor(1, copy);
    EXPECT_EQ(platform::array_text(copy.ProfileIconName), u"game.png");
    EXPECT_EQ(copy.ProfileBright, 2);
    // The icon name and brightness carry over, but the copy's color reads 0xFF rather than the
    // source's 0x123456.
    EXPECT_EQ(copy.ProfileColor, 0xFFu);
    // Modes {0, 1, 2} become {0, 2, 3} because Race and Other moved from 1 and 2 to 2 and 3.
    EXPECT_EQ(ModeIds(), (std::array<int32_t, 3>{0, 2, 3}));
    EXPECT_EQ(ConfigInt(u"MyXlistNumber", u"TotalListNumber"), 4);
}

TEST_F(ProfileOperations, CopyThatCannotBeMadeChangesNothing) {
    struct Case {
        const char* what;
        std::u16string name;
        bool remove_file;
        ProfileOutcome outcome;
    };
    const Case cases[] = {
        {"source file missing", u"Game", true, ProfileOutcome::source_unreadable},
        {"copy name too long", std::u16string(248, u'x'), false, ProfileOutcome::name_unusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture so the previous case's files do not leak in.
        TearDown();
        SetUp();
        MakeProfiles({c.name, u"B", u"C"}, {1, 2, 2});
        if (c.remove_file) {
            std::filesystem::remove(platform::path::native(ProfilePath(c.name)));
        }
        const std::string config = ReadBytes(ConfigPath());
        const auto files = FileNames();
        EXPECT_EQ(CopyProfile(0, saved_), c.outcome);
        // A refused copy leaves the config bytes and the set of files exactly as they were.
        EXPECT_EQ(ReadBytes(ConfigPath()), config);
        EXPECT_EQ(FileNames(), files);
    }
}

TEST_F(ProfileOperations, ResetKeepsNameAndFileButDropsPictureProgramsAndKeys) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    WriteMarkedProfile(u"Game", u"/usr/bin/game");
    tagPROFILE_ICONINFO descriptor{};
    ReadDescriptor(0, descriptor);
    platform::copy_to_array(descriptor.ProfileIconName, u"game.png");
    // Setting a picture makes its removal by the reset visible.
    ASSERT_TRUE(WriteDescriptor(descriptor, 0));

    ASSERT_EQ(ResetProfile(0), ProfileOutcome::done);

    // After the reset the file matches a reset profile written under the same name.
    EXPECT_EQ(ReadBytes(ProfilePath(u"Game")), DefaultProfileBytes(u"Game"));
    ReadDescriptor(0, descriptor);
    EXPECT_EQ(platform::array_text(descriptor.ProfileName), u"Game");
    // The name survives the reset, but the picture is cleared.
    EXPECT_EQ(platform::array_text(descriptor.ProfileIconName), u"");
}

TEST_F(ProfileOperations, NewInsertsAfterTheSelectionOrAtTheEnd) {
    struct Case {
        int32_t selected;
        Names names;
        std::array<int32_t, 3> modes;
    };
    const Case cases[] = {
        {-1, {u"P0", u"P1", u"P2", u"P3", u"New"}, {0, 1, 3}},
        {1, {u"P0", u"P1", u"New", u"P2", u"P3"}, {0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TearDown();
        SetUp();
        MakeProfiles({u"P0", u"P1", u"P2", u"P3"}, {0, 1, 3});
        const ProfileEdit edit{u"New", u"new.png", {u"/usr/bin/a", u"", u"/opt/c"}};
        ASSERT_EQ(NewProfile(edit, c.selected, saved_), ProfileOutcome::done);
        EXPECT_EQ(ListedNames(), c.names);
        EXPECT_EQ(ModeIds(), c.modes);
        // saved_ follows the shifted mode as well as the file.
        EXPECT_EQ(saved_.descriptors[2].ProfileID, c.modes[2]);

        auto expected = std::make_unique<tagPROFILE_DATA>();
        ResetProfileData(*expected);
        // Only the non-empty programs of the edit appear. The empty middle entry leaves linkExe[1]
        // at its default.
        platform::copy_to_array(expected->linkExe[0], u"/usr/bin/a");
        platform::copy_to_array(expected->linkExe[2], u"/opt/c");
        const std::u16string folder = Root() + u"expected/";
        std::filesystem::create_directories(platform::path::native(folder));
        ASSERT_TRUE(WriteProfile(u"New", *expected, folder));
        EXPECT_EQ(ReadBytes(ProfilePath(u"New")), ReadBytes(folder + u"New.ini"));
    }
}

TEST_F(ProfileOperations, NewRefusesListedAndUnstorableNames) {
    MakeProfiles({u"GAME", u"B", u"C"}, {0, 1, 2});
    const std::string config = ReadBytes(ConfigPath());
    // The listed GAME refuses "game" because names are compared without regard to case.
    EXPECT_EQ(NewProfile({u"game", u"", {}}, -1, saved_), ProfileOutcome::name_taken);
    // A name with a path separator cannot be stored as a file name.
    EXPECT_EQ(NewProfile({u"a/b", u"", {}}, -1, saved_), ProfileOutcome::name_unusable);
    // Neither refusal touched the config file.
    EXPECT_EQ(ReadBytes(ConfigPath()), config);
}

TEST_F(ProfileOperations, EditOfLetterCaseRenamesTheFileAndKeepsItsContent) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    WriteMarkedProfile(u"Game", u"/usr/bin/game");
    const ProfileEdit edit{u"GAME", u"", {u"/usr/bin/game", u"/usr/bin/two", u""}};
    // Only the letter case changes, yet the edit still counts as a rename of the file.
    ASSERT_EQ(EditProfile(0, edit), ProfileOutcome::done);

    // The file is renamed rather than copied, so no Game file remains next to GAME.
    EXPECT_EQ(FileNames(), (std::set<std::u16string>{u"GAME", u"B", u"C"}));
    EXPECT_EQ(ListedNames(), (Names{u"GAME", u"B", u"C"}));
    const auto data = Read(u"GAME");
    // Key 5 was not part of the edit, so its disabled state from the old file survives.
    EXPECT_EQ(data->keys[5].kind, KeyKind::disabled);
    EXPECT_EQ(platform::array_text(data->linkExe[1]), u"/usr/bin/two");
}

TEST_F(ProfileOperations, EditRefusesANameWhoseFileExists) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    // Race.ini exists in the folder without being listed.
    WriteText(ProfilePath(u"Race"), u"[GROUP]\r\n");
    const std::string config = ReadBytes(ConfigPath());
    // "race" is refused because the unlisted Race.ini matches regardless of case.
    EXPECT_EQ(EditProfile(0, {u"race", u"", {}}), ProfileOutcome::name_taken);
    // "b" is refused because it matches the listed B.
    EXPECT_EQ(EditProfile(0, {u"b", u"", {}}), ProfileOutcome::name_taken);
    EXPECT_EQ(ReadBytes(ConfigPath()), config);
    // The refused renames left the original file in place.
    EXPECT_TRUE(Exists(ProfilePath(u"Game")));
}

TEST_F(ProfileOperations, EditToANewNameMovesTheFile) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    WriteMarkedProfile(u"Game", u"/usr/bin/game");
    ASSERT_EQ(EditProfile(0, {u"Race", u"race.png", {u"/usr/bin/game", u"", u""}}),
              ProfileOutcome::done);
    EXPECT_EQ(FileNames(), (std::set<std::u16string>{u"Race", u"B", u"C"}));
    // The key data moved with the file under its new name.
    EXPECT_EQ(Read(u"Race")->keys[5].kind, KeyKind::disabled);
    // The picture is kept with the descriptor and read back through ReadProfileEdit.
    EXPECT_EQ(ReadProfileEdit(0).picture, u"race.png");
}

// The chosen file is only read, even when it may not be written; its entries come over and the
// keys it lacks stay unassigned.
TEST_F(ProfileOperations, ImportReadsTheChosenFileWithoutWritingIt) {
    MakeProfiles({u"A", u"B", u"C"}, {0, 1, 2});
    auto source = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*source);
    source->keys[3].kind = KeyKind::disabled;
    const std::u16string folder = Root() + u"desktop/";
    std::filesystem::create_directories(platform::path::native(folder));
    ASSERT_TRUE(WriteProfile(u"Race", *source, folder));
    const std::u16string chosen = folder + u"Race.ini";
    // Removing key 3's entry shows that a missing entry becomes factory rather than carrying the
    // source's disabled state.
    profile::delete_key(chosen, u"GROUP", u"BUTTON_INFO_3");
    // Removing the stored name shows that the import writes its own name into the new file.
    profile::delete_key(chosen, u"GROUP", u"CurrentProfileName");
    profile::write_text(chosen, u"GROUP", u"LinkExe1", u"/usr/bin/race");
    ::chmod(platform::path::native(chosen).c_str(), 0444);
    // Making the chosen file read-only means any write to it by the import would fail.
    const std::string before = ReadBytes(chosen);

    ASSERT_EQ(ImportProfileAfter(chosen, 0, saved_), ProfileOutcome::done);

    EXPECT_EQ(ReadBytes(chosen), before);
    EXPECT_EQ(ListedNames(), (Names{u"A", u"Race", u"B", u"C"}));
    const auto imported = Read(u"Race");
    // The chosen file held disabled for key 3 in memory, but without its entry the key reads as
    // factory.
    EXPECT_EQ(imported->keys[3].kind, KeyKind::factory);
    EXPECT_EQ(platform::array_text(imported->linkExe[1]), u"/usr/bin/race");
    EXPECT_EQ(profile::read_text(ProfilePath(u"Race"), u"GROUP", u"CurrentProfileName"), u"Race");
    // The import lands after index 0, so B and C move to 2 and 3 and their modes with them.
    EXPECT_EQ(ModeIds(), (std::array<int32_t, 3>{0, 2, 3}));
}

TEST_F(ProfileOperations, ImportThatCannotBeMadeChangesNothing) {
    struct Case {
        const char* what;
        std::u16string file_name;
        bool create;
        ProfileOutcome outcome;
    };
    const Case cases[] = {
        {"name listed in another case", u"game.ini", true, ProfileOutcome::name_taken},
        {"missing file", u"absent.ini", false, ProfileOutcome::source_unreadable},
        {"title too long", std::u16string(260, u'y') + u".ini", false,
         ProfileOutcome::name_unusable},
    };
    // All three cases share one fixture. Each case takes its own before-snapshot, so changes from
    // an earlier case cannot hide a later one.
    MakeProfiles({u"GAME", u"B", u"C"}, {0, 1, 2});
    const std::u16string folder = Root() + u"desktop/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.create) {
            WriteText(folder + c.file_name, u"[GROUP]\r\nLinkExe0=x\r\n");
        }
        const std::string config = ReadBytes(ConfigPath());
        const auto files = FileNames();
        EXPECT_EQ(ImportProfileAfter(folder + c.file_name, -1, saved_), c.outcome);
        EXPECT_EQ(ReadBytes(ConfigPath()), config);
        EXPECT_EQ(FileNames(), files);
    }
}

TEST_F(ProfileOperations, ExportReplacesTheChosenFileWithTheProfileFile) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    WriteMarkedProfile(u"Game", u"/usr/bin/game");
    const std::u16string target = Root() + u"out.ini";
    WriteText(target, u"old");
    ASSERT_EQ(ExportProfileAt(0, target), ProfileOutcome::done);
    EXPECT_EQ(ReadBytes(target), ReadBytes(ProfilePath(u"Game")));
    // A target in a folder that does not exist makes the export fail.
    EXPECT_EQ(ExportProfileAt(0, Root() + u"missing/out.ini"), ProfileOutcome::failed);
}

// An export only reads the settings: a listed profile without a file exports what reads as the
// defaults, and no file appears in the profiles folder.
TEST_F(ProfileOperations, ExportOfAProfileWithoutAFileChangesNothingInTheSettings) {
    MakeProfiles({u"Game", u"B", u"C"}, {0, 1, 2});
    // Game stays listed, but its profile file is removed.
    std::filesystem::remove(platform::path::native(ProfilePath(u"Game")));
    const std::string config = ReadBytes(ConfigPath());
    const auto files = FileNames();
    const std::u16string target = Root() + u"exported/";
    std::filesystem::create_directories(platform::path::native(target));
    ASSERT_EQ(ExportProfileAt(0, target + u"Game.ini"), ProfileOutcome::done);
    EXPECT_EQ(FileNames(), files);
    EXPECT_FALSE(std::filesystem::exists(platform::path::native(ProfilePath(u"Game"))));
    EXPECT_EQ(ReadBytes(ConfigPath()), config);
    auto defaults = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*defaults);
    // The exported file reads back as exactly the reset defaults, compared byte for byte.
    EXPECT_EQ(std::memcmp(Read(u"Game", target).get(), defaults.get(), sizeof *defaults), 0);
}

} // namespace
