#include "settings/SettingsBackup.h"

#include "SettingsFolder.h"
#include "platform/system/TarArchive.h"

#include <filesystem>
#include <map>

namespace {

using namespace settings;
namespace fs = std::filesystem;

class SettingsBackup : public SettingsFolder {
protected:
    // Every file below the folder with its bytes, by relative path.
    static std::map<std::string, std::string> Files(const std::u16string& folder) {
        std::map<std::string, std::string> files;
        const fs::path root = platform::path::native(folder);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), root).string()] =
                    ReadBytes(platform::path::from_native(entry.path().string()));
            }
        }
        return files;
    }
    void FillSettings() {
        WriteText(UserFolder() + u"MECHANICAL/config.ini", u"[Setting]\r\nProfile=2\r\n");
        WriteText(UserFolder() + u"MECHANICAL/Profiles/Game.ini", u"[GROUP]\r\n");
        WriteBytes(UserFolder() + u"MECHANICAL/Skins/Profile/pic.png",
                   std::string("\x89PNG\0\1", 6));
        WriteText(UserFolder() + u"Macros/" + std::u16string(120, u'g') + u"/Long.macro", u"x");
        WriteText(UserFolder() + u"InstBtn.macro", u"[Setting]\r\n");
        fs::create_directories(platform::path::native(UserFolder() + u"Macros/Empty group"));
    }
    std::u16string Archive() const { return Root() + u"backup.tar"; }
};

TEST_F(SettingsBackup, RestoringIntoAnEmptyFolderGivesByteIdenticalFiles) {
    FillSettings();
    const auto before = Files(UserFolder());
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;

    fs::remove_all(platform::path::native(UserFolder()));
    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    EXPECT_EQ(Files(UserFolder()), before);
    EXPECT_TRUE(platform::path::folder_exists(UserFolder() + u"Macros/Empty group"));
}

TEST_F(SettingsBackup, RestoreReplacesTheWholeFolder) {
    FillSettings();
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    WriteText(UserFolder() + u"Macros/later.macro", u"made after the backup");
    WriteText(UserFolder() + u"MECHANICAL/config.ini", u"[Setting]\r\nProfile=0\r\n");

    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    EXPECT_FALSE(Exists(UserFolder() + u"Macros/later.macro"));
    EXPECT_EQ(ReadBytes(UserFolder() + u"MECHANICAL/config.ini"),
              Utf16File(u"[Setting]\r\nProfile=2\r\n"));
    // Nothing of the unpacking is left beside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(platform::path::native(Root())),
                            fs::directory_iterator()),
              2); // the per-user folder and the archive
}

TEST_F(SettingsBackup, AFolderThatIsALinkIsRestoredWhereItPoints) {
    FillSettings();
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    const std::string real = platform::path::native(Root()) + "elsewhere";
    const std::string link = platform::path::native(UserFolder());
    fs::rename(link.substr(0, link.size() - 1), real);
    fs::create_directory_symlink(real, link.substr(0, link.size() - 1));
    WriteText(UserFolder() + u"Macros/later.macro", u"x");

    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    EXPECT_TRUE(fs::is_symlink(link.substr(0, link.size() - 1)));
    EXPECT_FALSE(fs::exists(real + "/Macros/later.macro"));
    EXPECT_TRUE(fs::exists(real + "/InstBtn.macro"));
}

// The agent's record of the keyboard describes the device now, whatever the archive says.
TEST_F(SettingsBackup, RestoreKeepsTheCurrentPlugStateAndFirmware) {
    WriteText(UserFolder() + u"MECHANICAL/config.ini",
              u"[Setting]\r\nProfile=2\r\nPlug=0\r\nFWVersion= \r\n");
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    WriteText(UserFolder() + u"MECHANICAL/config.ini",
              u"[Setting]\r\nProfile=0\r\nPlug=1\r\nFWVersion=165\r\n");

    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    EXPECT_EQ(ReadBytes(UserFolder() + u"MECHANICAL/config.ini"),
              Utf16File(u"[Setting]\r\nProfile=2\r\nPlug=1\r\nFWVersion=165\r\n"));
}

TEST_F(SettingsBackup, HostileOrEmptyArchivesAreRefusedAndWriteNothing) {
    FillSettings();
    const auto before = Files(UserFolder());
    const std::string paths[] = {"../escaped.ini", "/tmp/absolute.ini", "Macros/../../escaped.ini",
                                 "Macros//double.ini"};
    for (const std::string& path : paths) {
        WriteBytes(Archive(),
                   platform::tar::write_archive(
                       {{"MECHANICAL/config.ini", false, "ok", 0}, {path, false, "evil", 0}}));
        std::string error;
        EXPECT_FALSE(RestoreSettings(Archive(), error)) << path;
        EXPECT_NE(error.find("outside"), std::string::npos) << error;
    }
    WriteBytes(Archive(), platform::tar::write_archive({{"Macros", true, {}, 0}}));
    std::string error;
    EXPECT_FALSE(RestoreSettings(Archive(), error));
    EXPECT_EQ(Files(UserFolder()), before);
    EXPECT_FALSE(Exists(Root() + u"escaped.ini"));
    EXPECT_FALSE(Exists(u"/tmp/absolute.ini"));
}

TEST_F(SettingsBackup, AnArchiveInsideTheSettingsFolderIsRefused) {
    FillSettings();
    std::string error;
    EXPECT_FALSE(BackupSettings(UserFolder() + u"Macros/backup.tar", error));
    EXPECT_FALSE(Exists(UserFolder() + u"Macros/backup.tar"));
}

} // namespace
