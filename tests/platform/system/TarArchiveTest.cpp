#include "platform/system/TarArchive.h"

#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using platform::tar::Entry;

std::vector<Entry> SampleEntries() {
    return {
        {"MECHANICAL", true, {}, 1700000000},
        {"MECHANICAL/config.ini", false, std::string("\xFF\xFE[\0S\0", 6), 1700000001},
        {"Macros/" + std::string(150, 'g') + "/long.macro", false, "steps", 5},
        {"empty.ini", false, {}, 0},
    };
}

std::optional<std::vector<Entry>> Read(const std::string& bytes) {
    std::string error;
    auto entries = platform::tar::read_archive(bytes, error);
    EXPECT_EQ(entries.has_value(), error.empty()) << error;
    return entries;
}

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

TEST(TarArchiveTest, WrittenEntriesReadBackWithLongNamesAndExactBytes) {
    const std::string bytes = platform::tar::write_archive(SampleEntries());
    EXPECT_EQ(bytes.size() % 512, 0u);
    const auto entries = Read(bytes);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 4u);
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].path, SampleEntries()[i].path);
        EXPECT_EQ((*entries)[i].folder, SampleEntries()[i].folder);
        EXPECT_EQ((*entries)[i].data, SampleEntries()[i].data);
        EXPECT_EQ((*entries)[i].modified, SampleEntries()[i].modified);
    }
}

// The archive is ordinary tar: the system's tar unpacks ours, and ours reads what tar packs.
TEST(TarArchiveTest, ExchangesArchivesWithTheSystemTar) {
    TempFolder folder;
    put_file(folder.folder() + "ours.tar", platform::tar::write_archive(SampleEntries()));
    std::filesystem::create_directory(folder.folder() + "out");
    ASSERT_EQ(Shell("tar -xf '" + folder.folder() + "ours.tar' -C '" + folder.folder() + "out'"),
              0);
    EXPECT_EQ(file_bytes(folder.folder() + "out/Macros/" + std::string(150, 'g') + "/long.macro"),
              "steps");

    ASSERT_EQ(Shell("tar --format=pax -cf '" + folder.folder() + "theirs.tar' -C '" +
                    folder.folder() + "out' MECHANICAL Macros"),
              0);
    const auto entries = Read(file_bytes(folder.folder() + "theirs.tar"));
    ASSERT_TRUE(entries);
    bool found = false;
    for (const Entry& entry : *entries) {
        found = found ||
                (entry.path == "MECHANICAL/config.ini" && entry.data == SampleEntries()[1].data);
    }
    EXPECT_TRUE(found);
}

TEST(TarArchiveTest, RefusesLinksAndDamagedOrTruncatedArchives) {
    TempFolder folder;
    ASSERT_EQ(
        Shell("cd '" + folder.folder() + "' && ln -s /etc/passwd link && tar -cf links.tar link"),
        0);
    const std::string good = platform::tar::write_archive(SampleEntries());
    std::string damaged = good;
    damaged[600] ^= 1; // inside the second header's name
    const std::pair<const char*, std::string> cases[] = {
        {"symbolic link", file_bytes(folder.folder() + "links.tar")},
        {"checksum", damaged},
        {"truncated data", good.substr(0, 512 + 100)},
        {"no end marker", good.substr(0, good.size() - 1024)},
        {"not an archive", std::string(700, 'x')},
        {"folder without a name", platform::tar::write_archive({{"", true, {}, 0}})},
        {"file named only by slashes", platform::tar::write_archive({{"//", false, "x", 0}})},
    };
    for (const auto& [label, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(platform::tar::read_archive(bytes, error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
}

} // namespace
