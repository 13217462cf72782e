/*
 * Tests the lower-level transfer functions: inserting a descriptor at a position, exporting a
 * profile file by name and importing a chosen file as a new profile. SetUp builds the default
 * three-profile settings. The tests check name refusals, that the chosen file is left unchanged,
 * that non-profile inputs such as FIFOs, folders and huge files are rejected without blocking, and
 * that FIFOs and a bad TMPDIR are handled.
 */
#include "settings/ProfileTransfer.h"

#include "SettingsFolder.h"
#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "tests/support/FifoReader.h"
#include "tests/support/ScopedEnvironment.h"

#include <filesystem>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace settings;

class ProfileTransfer : public SettingsFolder {
protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(PrepareUserFolders());
        auto fresh = std::make_unique<tagMECHANICAL_SETTING>();
        ResetSettings(*fresh);
        ReadSettings(*fresh); // three profiles, one per mode
    }
    static void AddProfile(std::u16string_view name) {
        tagPROFILE_ICONINFO descriptor{};
        platform::copy_to_array(descriptor.ProfileName, name);
        // Index 1000 is past the end of the list, and the inserting test shows the descriptor
        // lands last.
        ASSERT_TRUE(InsertDescriptor(descriptor, 1000));
    }
    static std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const auto& descriptor : ReadProfileList()) {
            names.emplace_back(platform::array_text(descriptor.ProfileName));
        }
        return names;
    }
    std::u16string Outside(std::u16string_view name) const { return Root() + std::u16string(name); }
};

TEST_F(ProfileTransfer, InsertingMovesLaterProfilesAndTheirModesUp) {
    AddProfile(u"Fourth");
    // Mode 2 now uses Fourth at index 3, so the insert has a mode past the insertion point to
    // move.
    ASSERT_TRUE(WriteModeProfileID(2, 3)); // modes use 0, 1 and 3
    tagPROFILE_ICONINFO descriptor{};
    platform::copy_to_array(descriptor.ProfileName, u"New");
    ASSERT_TRUE(InsertDescriptor(descriptor, 2));

    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Profile 1", u"Profile 2", u"New",
                                                    u"Profile 3", u"Fourth"}));
    EXPECT_EQ(ReadModeProfileID(0), 0);
    EXPECT_EQ(ReadModeProfileID(1), 1);
    // Profile 3 and Fourth moved up to 3 and 4, and the mode that used 3 now uses 4.
    EXPECT_EQ(ReadModeProfileID(2), 4);
    tagPROFILE_ICONINFO inserted{};
    ReadDescriptor(2, inserted);
    // The descriptor was given color 0, but it reads back as 0xFF.
    EXPECT_EQ(inserted.ProfileColor, 0xFFu);
    // Inserting a descriptor also creates its profile file.
    EXPECT_TRUE(Exists(UserFolder() + u"MECHANICAL/Profiles/New.ini"));
}

TEST_F(ProfileTransfer, ExportCopiesTheProfileFileExactly) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    profile->keys[4].functionCode = 0x105;
    ASSERT_TRUE(WriteProfile(u"Profile 2", *profile));
    // The old contents must be fully replaced, not merged or appended to.
    WriteBytes(Outside(u"out.ini"), "old contents");

    // The lowercase name still finds Profile 2, so lookup ignores letter case.
    EXPECT_EQ(ExportProfile(u"profile 2", Outside(u"out.ini")), TransferResult::ok);
    EXPECT_EQ(ReadBytes(Outside(u"out.ini")),
              ReadBytes(UserFolder() + u"MECHANICAL/Profiles/Profile 2.ini"));
    EXPECT_EQ(ExportProfile(u"Nobody", Outside(u"none.ini")), TransferResult::not_found);
    // An unknown name writes nothing at the target.
    EXPECT_FALSE(Exists(Outside(u"none.ini")));
}

TEST_F(ProfileTransfer, ImportAppendsTheProfileAndLeavesTheChosenFileAlone) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    profile->keys[7].kind = KeyKind::function;
    profile->keys[7].functionCode = 0x1C5;
    profile->keys[8].functionCode = 0x105;
    // Writing to Root() puts Game.ini outside the settings, as a chosen file would be.
    ASSERT_TRUE(WriteProfile(u"Game", *profile, Root()));
    // A file that lacks the entry of key 8 yields no assignment for it.
    ASSERT_TRUE(platform::profile::delete_key(Outside(u"Game.ini"), u"GROUP", u"BUTTON_INFO_8"));
    const std::string chosen = ReadBytes(Outside(u"Game.ini"));

    std::u16string name;
    ASSERT_EQ(ImportProfile(Outside(u"Game.ini"), name), TransferResult::ok);
    // The new profile's name comes from the chosen file's name without ".ini".
    EXPECT_EQ(name, u"Game");
    EXPECT_EQ(ReadBytes(Outside(u"Game.ini")), chosen);
    EXPECT_EQ(Names().back(), u"Game");
    auto imported = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*imported);
    ASSERT_TRUE(ReadProfile(u"Game", *imported));
    // Key 7's function code is carried across from the file.
    EXPECT_EQ(imported->keys[7].functionCode, 0x1C5);
    // Key 8 was given 0x105 but lost its entry, so it reads back as 0.
    EXPECT_EQ(imported->keys[8].functionCode, 0);
}

// The import reads a copy in the system's temporary folder; a TMPDIR naming a missing folder
// falls back to the usual one instead of ending the program.
TEST_F(ProfileTransfer, ImportWorksWhenTmpdirNamesAMissingFolder) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    ASSERT_TRUE(WriteProfile(u"Game", *profile, Root()));
    ScopedEnvironment environment;
    // The folder named by TMPDIR does not exist, so the import must fall back to another temporary
    // folder.
    environment.set("TMPDIR", platform::path::native(Root()) + "missing/folder");
    std::u16string name;
    EXPECT_EQ(ImportProfile(Outside(u"Game.ini"), name), TransferResult::ok);
    EXPECT_EQ(Names().back(), u"Game");
}

TEST_F(ProfileTransfer, ImportRefusesTakenBadAndMissingNamesWithoutChanges) {
    WriteText(Outside(u"profile 1.ini"), u"[GROUP]\r\n");
    // This file's name without ".ini" is ".", which is refused as a name.
    WriteText(Outside(u"..ini"), u"[GROUP]\r\n");
    const std::string config = ReadBytes(UserFolder() + u"MECHANICAL/config.ini");
    // "profile 1" collides with the listed "Profile 1" regardless of case.
    const std::pair<std::u16string, TransferResult> cases[] = {
        {Outside(u"profile 1.ini"), TransferResult::name_taken},
        {Outside(u"..ini"), TransferResult::bad_name},
        {Outside(u"missing.ini"), TransferResult::not_found},
    };
    for (const auto& [path, expected] : cases) {
        std::u16string name;
        EXPECT_EQ(ImportProfile(path, name), expected) << platform::utf16_to_utf8(path);
    }
    EXPECT_EQ(ReadBytes(UserFolder() + u"MECHANICAL/config.ini"), config);
    // The missing source produced no profile file.
    EXPECT_FALSE(Exists(UserFolder() + u"MECHANICAL/Profiles/missing.ini"));
}

// What is not a profile file adds no profile: text of another kind, a FIFO (which must not
// block the import), a folder, a file far larger than any profile (refused by its size, unread).
TEST_F(ProfileTransfer, ImportRefusesFilesThatAreNotProfilesWithoutReadingThem) {
    const std::string root = platform::path::native(Root());
    // The literal is split after \x7F because otherwise the hex escape would also take the
    // following hex letters. The content starts with a non-text byte but still has a section and
    // an entry.
    WriteBytes(Outside(u"Noise.ini"), std::string("\x7F"
                                                  "ELF garbage\n[Setting]\r\nX=1\r\n"));
    // This is valid text with a section, but not the GROUP section a profile file has.
    WriteText(Outside(u"Other.ini"), u"[Colours]\r\nRed=1\r\n");
    ASSERT_EQ(::mkfifo((root + "Pipe.ini").c_str(), 0600), 0);
    std::filesystem::create_directory(root + "Folder.ini");
    // The size limit is tested without writing data: truncate makes the file sparse.
    std::ofstream(root + "Huge.ini").close();
    ASSERT_EQ(::truncate((root + "Huge.ini").c_str(), off_t{1} << 32), 0); // 4 GiB, sparse
    const std::vector<std::u16string> before = Names();
    for (const char16_t* file :
         {u"Noise.ini", u"Other.ini", u"Pipe.ini", u"Folder.ini", u"Huge.ini"}) {
        std::u16string name;
        auto result =
            std::async(std::launch::async, [&] { return ImportProfile(Outside(file), name); });
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Opening the FIFO for writing gives a blocked reader its writer, so the import can
            // return and get() does not hang.
            std::ofstream(root + "Pipe.ini") << "x"; // lets the blocked import end
            ADD_FAILURE() << "blocked on " << platform::utf16_to_utf8(file);
        }
        // get() also waits for the thread to finish before file and name change in the next
        // iteration, because the lambda holds them by reference.
        EXPECT_EQ(result.get(), TransferResult::not_a_profile) << platform::utf16_to_utf8(file);
    }
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(Exists(UserFolder() + u"MECHANICAL/Profiles/Noise.ini"));
}

// An export to a pipe writes into the pipe; it does not put a regular file in its place.
TEST_F(ProfileTransfer, ExportToAPipeWritesIntoIt) {
    const std::string fifo = platform::path::native(Root()) + "out";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    // The reader is opened before the export because opening a FIFO for writing blocks until it
    // has a reader.
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(ExportProfile(u"Profile 1", Outside(u"out")), TransferResult::ok);
    EXPECT_EQ(reader.Take(), ReadBytes(UserFolder() + u"MECHANICAL/Profiles/Profile 1.ini"));
    // The path is still a FIFO after the export, not a regular file put in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

} // namespace
