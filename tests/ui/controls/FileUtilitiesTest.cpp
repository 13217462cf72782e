/*
 * Checks the file helpers in a fresh temporary folder, writing files with put_file and reading
 * them back with file_bytes. CopyFileUnique returns the path it wrote, or an empty string when the
 * copy fails. CopyFolder returns a list of error texts, which is empty on success. DeleteFolder
 * and EnsureFolder report success as a bool.
 */
#include "ui/controls/FileUtilities.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// macro.mcr and macro(1).mcr are taken, so the number goes before the extension and counts up to
// the first free name, macro(2).mcr. The taken files keep their contents.
TEST(CopyFileUnique, NumbersTheNameUntilACopySucceeds) {
    TempFolder folder;
    const std::string dir = folder.folder();
    put_file(dir + "source.mcr", "new");
    put_file(dir + "macro.mcr", "old");
    put_file(dir + "macro(1).mcr", "old 1");
    const std::u16string target = folder.folder16() + u"macro.mcr";

    EXPECT_EQ(CopyFileUnique(folder.folder16() + u"source.mcr", target),
              folder.folder16() + u"macro(2).mcr");
    EXPECT_EQ(file_bytes(dir + "macro(2).mcr"), "new");
    EXPECT_EQ(file_bytes(dir + "macro.mcr"), "old");
    EXPECT_EQ(file_bytes(dir + "macro(1).mcr"), "old 1");
    // A free name is written as it stands.
    EXPECT_EQ(CopyFileUnique(folder.folder16() + u"source.mcr", folder.folder16() + u"free"),
              folder.folder16() + u"free");
}

// Every failure here returns an empty string instead of trying numbered names.
TEST(CopyFileUnique, StopsWhenTheCopyFailsForAnotherReason) {
    TempFolder folder;
    const std::string dir = folder.folder();
    put_file(dir + "taken.txt", "old");
    // A missing source, even onto a taken name, must not walk through numbered names.
    EXPECT_EQ(CopyFileUnique(folder.folder16() + u"missing", folder.folder16() + u"taken.txt"),
              u"");
    EXPECT_FALSE(fs::exists(dir + "taken(1).txt"));
    // A folder that does not exist cannot take the copy.
    put_file(dir + "source", "x");
    EXPECT_EQ(CopyFileUnique(folder.folder16() + u"source", folder.folder16() + u"no/dir/x"), u"");
    // Root ignores permission bits, so the locked-folder case only runs for other users.
    if (::geteuid() != 0) {
        fs::create_directory(dir + "locked");
        put_file(dir + "locked/x", "old");
        // Without write permission on the folder, the existing x can neither be replaced nor
        // joined by x(1).
        fs::permissions(dir + "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(CopyFileUnique(folder.folder16() + u"source", folder.folder16() + u"locked/x"),
                  u"");
        // Gives write permission back so the locked folder and its contents can be removed again.
        fs::permissions(dir + "locked", fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(dir + "locked/x(1)"));
    }
}

TEST(FolderUtilities, CopyDeleteAndEnsureTrees) {
    TempFolder folder;
    const std::string dir = folder.folder();
    fs::create_directories(dir + "group/sub");
    put_file(dir + "group/a.mcr", "a");
    put_file(dir + "group/sub/b.mcr", "b");
    fs::create_directories(dir + "copy");
    put_file(dir + "copy/a.mcr", "stale");

    // Copying into a folder that already exists overwrites the stale a.mcr and adds the
    // sub-folder.
    EXPECT_TRUE(CopyFolder(folder.folder16() + u"group", folder.folder16() + u"copy").empty());
    EXPECT_EQ(file_bytes(dir + "copy/a.mcr"), "a");
    EXPECT_EQ(file_bytes(dir + "copy/sub/b.mcr"), "b");

    // A missing source gives one error text, starting with "error:" and with a "file:" line after
    // a newline.
    const auto errors = CopyFolder(folder.folder16() + u"nothing", folder.folder16() + u"c2");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(u"error:", 0), 0u);
    EXPECT_NE(errors[0].find(u"\nfile:"), std::u16string::npos);

    // Write-protected files and folders inside are deleted as well.
    fs::permissions(dir + "copy/sub/b.mcr", fs::perms::owner_read);
    fs::permissions(dir + "copy/sub", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(DeleteFolder(folder.folder16() + u"copy"));
    EXPECT_FALSE(fs::exists(dir + "copy"));
    EXPECT_TRUE(fs::exists(dir + "group/sub/b.mcr"));

    EXPECT_TRUE(EnsureFolder(folder.folder16() + u"x/y/z"));
    EXPECT_TRUE(fs::is_directory(dir + "x/y/z"));
    EXPECT_TRUE(EnsureFolder(folder.folder16() + u"x/y"));
    // A path that runs through a file cannot be made, so the result is false.
    EXPECT_FALSE(EnsureFolder(folder.folder16() + u"group/a.mcr/deeper"));
}

// A link inside the deleted folder is removed, but the folder it points to and its files stay.
TEST(FolderUtilities, DeleteFolderRemovesLinksWithoutFollowingThem) {
    TempFolder folder;
    const std::string dir = folder.folder();
    fs::create_directories(dir + "keep");
    put_file(dir + "keep/file", "kept");
    fs::create_directories(dir + "doomed");
    fs::create_directory_symlink(dir + "keep", dir + "doomed/link");
    EXPECT_TRUE(DeleteFolder(folder.folder16() + u"doomed"));
    EXPECT_EQ(file_bytes(dir + "keep/file"), "kept");
}

} // namespace
