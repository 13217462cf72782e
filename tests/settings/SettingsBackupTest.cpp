/*
 * Tests the settings backup and restore against a sandboxed per-user folder. Each test fills the
 * folder through the fixture's writers, calls BackupSettings to write a tar archive, then changes,
 * moves or removes the folder and checks what RestoreSettings leaves behind. Other archives are
 * built by hand with platform::tar::write_archive, with or without the manifest entry first, to
 * check which ones a restore refuses and which words its error holds. Files snapshots the folder
 * before and after, so a refused or failed restore can be shown to change nothing. RestoreCopies
 * counts the hidden .restore- folders left beside it.
 */
#include "settings/SettingsBackup.h"

#include "SettingsFolder.h"
#include "platform/system/TarArchive.h"
#include "settings/BackupManifest.h"
#include "tests/support/FifoReader.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <map>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace settings;
namespace fs = std::filesystem;

// The fixture adds snapshots, sample settings and archive helpers to SettingsFolder's sandbox.
class SettingsBackup : public SettingsFolder {
protected:
    // Every file below the folder with its bytes, by relative path.
    static std::map<std::string, std::string> Files(const std::u16string& folder) {
        std::map<std::string, std::string> files;
        const fs::path root = platform::path::native(folder);
        // Only regular files become keys, so an empty folder never shows in the map and has to be
        // checked on its own where it matters.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                // Keys are relative to the root, so snapshots taken before removing a folder and
                // after restoring it compare equal.
                files[fs::relative(entry.path(), root).string()] =
                    ReadBytes(platform::path::from_native(entry.path().string()));
            }
        }
        return files;
    }
    // The sample covers nested folders, binary bytes, a path part of 120 characters, a file at the
    // top level and an empty folder, so a restore must carry each kind through the archive.
    void FillSettings() {
        WriteText(UserFolder() + u"MECHANICAL/config.ini", u"[Setting]\r\nProfile=2\r\n");
        WriteText(UserFolder() + u"MECHANICAL/Profiles/Game.ini", u"[GROUP]\r\n");
        WriteBytes(UserFolder() + u"MECHANICAL/Skins/Profile/pic.png",
                   std::string("\x89PNG\0\1", 6));
        WriteText(UserFolder() + u"Macros/" + std::u16string(120, u'g') + u"/Long.macro", u"x");
        WriteText(UserFolder() + u"InstBtn.macro", u"[Setting]\r\n");
        // This empty folder has no file for Files to see, so the first test checks it through
        // folder_exists.
        fs::create_directories(platform::path::native(UserFolder() + u"Macros/Empty group"));
    }
    // The archive lies at Root, beside the per-user folder and outside it.
    std::u16string Archive() const { return Root() + u"backup.tar"; }
    std::string NativeRoot() const { return platform::path::native(Root()); }
    // An archive as a backup writes it: the manifest first, then the entries.
    static std::string BackupArchive(std::vector<platform::tar::Entry> entries) {
        // The manifest is put at the front because the refusal cases below show that a manifest
        // anywhere else is not accepted.
        entries.insert(entries.begin(),
                       {std::string(backup_manifest::kPath), false, backup_manifest::Text(), 0});
        return platform::tar::write_archive(entries);
    }
    // The hidden copies of restores beside the per-user folder.
    size_t RestoreCopies() const {
        size_t count = 0;
        // Only the direct children of Root are walked, and any name holding .restore- counts,
        // whatever follows it.
        for (const auto& entry : fs::directory_iterator(NativeRoot())) {
            // The comparison adds 1 for a match and 0 otherwise.
            count += entry.path().filename().string().find(".restore-") != std::string::npos;
        }
        return count;
    }
};

// Runs work on a thread of its own; false when it has not finished within five seconds (it
// blocks), in which case unblock is called so that the thread can end.
template <typename Work, typename Unblock>
bool FinishesWithoutBlocking(Work work, Unblock unblock) {
    // std::launch::async forces a thread of its own, so work that blocks in an open or read cannot
    // stall the wait below.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return true;
    }
    // The future's destructor waits for the thread, so unblock must run before returning or the
    // caller would hang as well.
    unblock();
    return false;
}

TEST_F(SettingsBackup, RestoringIntoAnEmptyFolderGivesByteIdenticalFiles) {
    FillSettings();
    const auto before = Files(UserFolder());
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;

    // The whole per-user folder is removed, so the restore has nothing left to merge with.
    fs::remove_all(platform::path::native(UserFolder()));
    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    EXPECT_EQ(Files(UserFolder()), before);
    EXPECT_TRUE(platform::path::folder_exists(UserFolder() + u"Macros/Empty group"));
}

TEST_F(SettingsBackup, RestoreReplacesTheWholeFolder) {
    FillSettings();
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    // One file is added and one changed after the backup; the restore must undo both.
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
    // UserFolder ends in a separator, so substr drops it and rename and the link act on the folder
    // name itself.
    const std::string real = platform::path::native(Root()) + "elsewhere";
    const std::string link = platform::path::native(UserFolder());
    fs::rename(link.substr(0, link.size() - 1), real);
    // The folder is moved away and a symlink to it takes its old name.
    fs::create_directory_symlink(real, link.substr(0, link.size() - 1));
    WriteText(UserFolder() + u"Macros/later.macro", u"x");

    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    // The link must survive, and the restored files must land in its target.
    EXPECT_TRUE(fs::is_symlink(link.substr(0, link.size() - 1)));
    EXPECT_FALSE(fs::exists(real + "/Macros/later.macro"));
    EXPECT_TRUE(fs::exists(real + "/InstBtn.macro"));
}

// The agent's record of the keyboard describes the device now, whatever the archive says.
TEST_F(SettingsBackup, RestoreKeepsTheCurrentPlugStateAndFirmware) {
    // The backup holds Plug=0 and a blank FWVersion; afterwards the file changes to Profile=0,
    // Plug=1, FWVersion=165.
    WriteText(UserFolder() + u"MECHANICAL/config.ini",
              u"[Setting]\r\nProfile=2\r\nPlug=0\r\nFWVersion= \r\n");
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    WriteText(UserFolder() + u"MECHANICAL/config.ini",
              u"[Setting]\r\nProfile=0\r\nPlug=1\r\nFWVersion=165\r\n");

    ASSERT_TRUE(RestoreSettings(Archive(), error)) << error;
    // Profile comes from the archive (2), while Plug and FWVersion come from the current file (1
    // and 165).
    EXPECT_EQ(ReadBytes(UserFolder() + u"MECHANICAL/config.ini"),
              Utf16File(u"[Setting]\r\nProfile=2\r\nPlug=1\r\nFWVersion=165\r\n"));
}

TEST_F(SettingsBackup, HostileOrEmptyArchivesAreRefusedAndWriteNothing) {
    FillSettings();
    const auto before = Files(UserFolder());
    // Each path is paired with a valid config entry, and the refusal must still name it as
    // outside. The final snapshot shows the valid entry was not unpacked either.
    const std::string paths[] = {"../escaped.ini", "/tmp/absolute.ini", "Macros/../../escaped.ini",
                                 "Macros//double.ini"};
    for (const std::string& path : paths) {
        WriteBytes(Archive(), BackupArchive({{"MECHANICAL/config.ini", false, "ok", 0},
                                             {path, false, "evil", 0}}));
        std::string error;
        EXPECT_FALSE(RestoreSettings(Archive(), error)) << path;
        EXPECT_NE(error.find("outside"), std::string::npos) << error;
    }
    // A manifest followed only by a folder entry is an archive with no files, which is refused
    // too.
    WriteBytes(Archive(), BackupArchive({{"Macros", true, {}, 0}}));
    std::string error;
    EXPECT_FALSE(RestoreSettings(Archive(), error));
    EXPECT_EQ(Files(UserFolder()), before);
    EXPECT_FALSE(Exists(Root() + u"escaped.ini"));
    EXPECT_FALSE(Exists(u"/tmp/absolute.ini"));
}

TEST_F(SettingsBackup, AnArchiveInsideTheSettingsFolderIsRefused) {
    FillSettings();
    std::string error;
    // The target lies inside the folder being backed up; the backup is refused and leaves no file
    // there.
    EXPECT_FALSE(BackupSettings(UserFolder() + u"Macros/backup.tar", error));
    EXPECT_FALSE(Exists(UserFolder() + u"Macros/backup.tar"));
}

// Only what a backup wrote is restored: a tar of other files would replace every setting.
TEST_F(SettingsBackup, ArchivesThatABackupDidNotWriteAreRefusedWithTheirReason) {
    FillSettings();
    const auto before = Files(UserFolder());
    // This entry lies outside the settings layout, and a restore of an unchecked tar would unpack
    // it.
    const platform::tar::Entry evil{"cli/evil/f", false, "x", 0};
    const auto manifest = [](std::string text) {
        return platform::tar::Entry{std::string(backup_manifest::kPath), false, text, 0};
    };
    // In order: no manifest; a manifest that is not first; first but with the wrong text; a later
    // format; 1024 zero bytes, which read as an archive with no entries; bytes too short to be a
    // tar.
    const std::pair<std::string, std::string> cases[] = {
        {platform::tar::write_archive({evil}), "not a settings backup"},
        {platform::tar::write_archive({evil, manifest(backup_manifest::Text())}),
         "not a settings backup"},
        {platform::tar::write_archive({manifest("a shopping list\n"), evil}),
         "not a settings backup"},
        {platform::tar::write_archive(
             {manifest("Halvra keyboard suite settings backup\nformat: 2\n"), evil}),
         "format 2"},
        {std::string(1024, '\0'), "not a settings backup"},
        {"just text", "truncated"},
    };
    for (const auto& [bytes, reason] : cases) {
        WriteBytes(Archive(), bytes);
        std::string error;
        EXPECT_FALSE(RestoreSettings(Archive(), error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    EXPECT_EQ(Files(UserFolder()), before);
    // No .restore- copy is left, so each refusal came before any unpacking beside the folder.
    EXPECT_EQ(RestoreCopies(), 0u);
}

TEST_F(SettingsBackup, ABackupStartsWithItsManifestAndRefusesMissingSettings) {
    std::string error;
    // With no folder at all the backup is refused with a reason.
    EXPECT_FALSE(BackupSettings(Archive(), error)) << "no settings folder";
    EXPECT_NE(error.find("no settings to back up"), std::string::npos) << error;
    fs::create_directories(platform::path::native(UserFolder() + u"Macros"));
    // A folder holding only folders is refused too, and neither attempt leaves an archive behind.
    EXPECT_FALSE(BackupSettings(Archive(), error)) << "only folders";
    EXPECT_FALSE(Exists(Archive()));

    FillSettings();
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    const auto entries = platform::tar::read_archive(ReadBytes(Archive()), error);
    ASSERT_TRUE(entries) << error;
    EXPECT_EQ(entries->front().path, backup_manifest::kPath);
    // Refusal gives nothing for the manifest a backup writes, so that manifest would pass a
    // restore's check.
    EXPECT_FALSE(backup_manifest::Refusal(entries->front().data)) << entries->front().data;
}

// A pipe (and a link to one, as /dev/stdout is) stays what it is and gets the archive; a FIFO
// or a folder named for a restore is refused at once instead of blocking or being read.
TEST_F(SettingsBackup, PipesAreWrittenInPlaceAndNeverRestoredFrom) {
    FillSettings();
    const std::string fifo = NativeRoot() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The symlink to the FIFO stands for /dev/stdout pointing at a pipe.
    fs::create_symlink(fifo, NativeRoot() + "stdout");
    // The reader opens before the backup, so the backup's write-only open finds a reader. The
    // enlarged pipe holds the whole archive while the backup runs on this thread.
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.open());
    std::string error;
    ASSERT_TRUE(BackupSettings(platform::path::from_native(NativeRoot() + "stdout"), error))
        << error;
    const std::string archive = reader.Take();
    // The backup wrote through the link and did not replace the FIFO with a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    const auto entries = platform::tar::read_archive(archive, error);
    ASSERT_TRUE(entries) << error;
    // Above 5 means at least the manifest plus the five files of FillSettings.
    EXPECT_GT(entries->size(), 5u);

    const auto before = Files(UserFolder());
    // The restore is tried from the FIFO itself and from Root, a folder rather than an archive.
    for (const std::string& path : {fifo, NativeRoot()}) {
        bool restored = true;
        // If the restore hangs opening the FIFO, writing to it from the unblock lets that open
        // finish.
        EXPECT_TRUE(FinishesWithoutBlocking(
            [&] { restored = RestoreSettings(platform::path::from_native(path), error); },
            [&] { std::ofstream(fifo) << "x"; }))
            << path;
        EXPECT_FALSE(restored) << path;
    }
    EXPECT_EQ(Files(UserFolder()), before);
}

// A stop (the command's Ctrl-C) and a failing write leave the settings and no hidden copy; the
// copy of a restore that was killed is removed by the next one, a copy in use is not.
TEST_F(SettingsBackup, StoppedOrFailedRestoresLeaveNothingAndStaleCopiesGo) {
    FillSettings();
    std::string error;
    ASSERT_TRUE(BackupSettings(Archive(), error)) << error;
    const auto before = Files(UserFolder());
    // Two hidden copies sit beside the folder: stale holds content, and held will be locked.
    const std::string stale = NativeRoot() + ".Halvra Customize Software.restore-Ab12Cd";
    const std::string held = NativeRoot() + ".Halvra Customize Software.restore-InUse1";
    fs::create_directories(stale + "/MECHANICAL");
    fs::create_directories(held);
    const int held_fd = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
    // An exclusive flock marks held as in use, so the restore must remove stale and leave held.
    ASSERT_EQ(::flock(held_fd, LOCK_EX), 0);

    int polls = 0;
    // The third argument is polled for a stop. It returns false on calls 1 and 2 and true on call
    // 3, so the restore stops partway and fails.
    EXPECT_FALSE(RestoreSettings(Archive(), error, [&] { return ++polls > 2; }));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(RestoreCopies(), 1u) << "only the copy in use";
    ::close(held_fd);

    // Unpacking runs out of room: the system's reason reaches the message.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // An 8192-byte entry against the 4096-byte file size limit set below, so unpacking it has to
    // fail.
    WriteBytes(Archive(),
               BackupArchive({{"MECHANICAL/config.ini", false, std::string(8192, 'c'), 0}}));
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit and handler are put back right after the call, so the checks and snapshots below
    // write and read normally.
    const bool restored = RestoreSettings(Archive(), error);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(restored);
    // The system's text for EFBIG must appear in the error message.
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(Files(UserFolder()), before);
    EXPECT_EQ(RestoreCopies(), 0u);
}

} // namespace
