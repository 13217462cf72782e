/*
 * Checks the UTF-16 path helpers: joining and splitting paths by '/', then creating nested
 * folders, telling files from folders, and finding a file name in a folder regardless of ASCII
 * case. PathFiles gives each test a fresh TempFolder and its path as UTF-16 in root_.
 */
#include "platform/base/Path.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace path = platform::path;

TEST(Path, ComposeAndSplit) {
    EXPECT_EQ(path::join(u"/a/b", u"c.ini"), u"/a/b/c.ini");
    // A trailing separator on the folder and a leading one on the name collapse into one.
    EXPECT_EQ(path::join(u"/a/b/", u"/c.ini"), u"/a/b/c.ini");
    EXPECT_EQ(path::join(u"", u"c.ini"), u"c.ini");
    EXPECT_EQ(path::with_separator(u"/a"), u"/a/");
    EXPECT_EQ(path::folder_of(u"/a/b/c.ini"), u"/a/b/");
    EXPECT_EQ(path::folder_of(u"c.ini"), u"");
    EXPECT_EQ(path::name_of(u"/a/b/c.ini"), u"c.ini");
    EXPECT_EQ(path::extension_of(u"/a.b/c.tar.gz"), u".gz");
    // A leading dot of a file name does not start an extension, and dots in folder names never
    // count.
    EXPECT_EQ(path::extension_of(u"/a.b/.hidden"), u"");
    EXPECT_EQ(path::extension_of(u"/a.b/name"), u"");
    EXPECT_EQ(path::stem_of(u"/x/Setting.dll"), u"Setting");
    EXPECT_EQ(path::replace_extension(u"/x/Setting.dll", u".so"), u"/x/Setting.so");
}

class PathFiles : public ::testing::Test {
protected:
    TempFolder temp_;
    // temp_ is declared before root_, so it is built first and root_ can read its path.
    const std::u16string root_ = path::from_native(temp_.path().string());
};

TEST_F(PathFiles, CreatesFoldersLevelByLevelAndFindsNamesWithoutCase) {
    const std::u16string deep = path::join(root_, u"One/Two/Three/");
    ASSERT_TRUE(path::create_folders(deep));
    EXPECT_TRUE(path::folder_exists(deep));
    // Asking for folders that already exist still succeeds.
    EXPECT_TRUE(path::create_folders(deep)); // already there

    std::ofstream(path::native(path::join(deep, u"Strings.xml"))) << "x";
    // The match is returned with the name as stored on disk, not as it was asked for.
    EXPECT_EQ(path::find_no_case(deep, u"strings.XML"), path::join(deep, u"Strings.xml"));
    EXPECT_EQ(path::find_no_case(deep, u"missing.xml"), std::nullopt);
    // A folder that does not exist gives nullopt rather than an error.
    EXPECT_EQ(path::find_no_case(path::join(root_, u"nowhere"), u"a"), std::nullopt);
    EXPECT_TRUE(path::file_exists(path::join(deep, u"Strings.xml")));
    // file_exists is false for a folder.
    EXPECT_FALSE(path::file_exists(deep));
}

TEST_F(PathFiles, CreateFoldersFailsBelowAFile) {
    std::ofstream(path::native(path::join(root_, u"file"))) << "x";
    // A regular file where a folder level must go makes creation fail.
    EXPECT_FALSE(path::create_folders(path::join(root_, u"file/sub")));
}
