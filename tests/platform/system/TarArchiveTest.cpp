/*
 * Tests the tar module: write_archive builds a whole archive from Entry values, and read_archive
 * parses one back, or fills its error text and returns nothing. Writer and Reader do the same in a
 * stream, one pushing bytes to a sink callback and the other pulling them from a source callback.
 * The tests cover long names and exact bytes, exchange with the system's tar, refusal of links and
 * damaged archives, and large members passed in bounded pieces.
 */
#include "platform/system/TarArchive.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using platform::tar::Entry;

// A folder, a file whose six bytes include zeros (so the string is built with an explicit length),
// a path of 168 characters, longer than tar's 100-byte name field, and an empty file.
std::vector<Entry> SampleEntries() {
    return {
        {"MECHANICAL", true, {}, 1700000000},
        {"MECHANICAL/config.ini", false, std::string("\xFF\xFE[\0S\0", 6), 1700000001},
        {"Macros/" + std::string(150, 'g') + "/long.macro", false, "steps", 5},
        {"empty.ini", false, {}, 0},
    };
}

// Checks the read contract: a result comes with an empty error, and no result comes with a
// non-empty one.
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
    // A tar archive is made only of whole 512-byte blocks.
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

    // pax is asked for, so the reader must handle pax headers too.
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
    // The first entry is a folder with no data, so the second header starts at byte 512, and byte
    // 600 lies 88 bytes into its name; one flipped bit breaks that header's checksum.
    damaged[600] ^= 1; // inside the second header's name
    // The "truncated data" cut keeps the first header and 100 bytes of the next; "no end marker"
    // drops the last 1024 bytes, the two closing blocks of zeros.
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

// Reading and writing stream: a member far larger than any piece passes through in pieces of at
// most 64 KiB, so that neither side ever holds an archive or a member whole.
TEST(TarArchiveTest, LargeMembersStreamInBoundedPieces) {
    constexpr uint64_t kSize = uint64_t{1} << 28; // 256 MiB of zeros, never held in memory
    std::string head;
    // This writer only keeps the 512-byte header, so the source below can replay it while making
    // the zero data on demand.
    platform::tar::Writer header_writer([&](std::string_view bytes) {
        head.append(bytes);
        return true;
    });
    ASSERT_TRUE(header_writer.begin_file("big.bin", kSize, 0));
    size_t largest_written = 0;
    uint64_t written = 0;
    platform::tar::Writer writer([&](std::string_view bytes) {
        largest_written = std::max(largest_written, bytes.size());
        written += bytes.size();
        return true;
    });
    ASSERT_TRUE(writer.begin_file("big.bin", kSize, 0));
    const std::string zeros(64 * 1024, '\0');
    // 4096 writes of 64 KiB make exactly 2^28 bytes.
    for (uint64_t left = kSize; left > 0; left -= zeros.size()) {
        ASSERT_TRUE(writer.write_data(zeros));
    }
    ASSERT_TRUE(writer.end_file());
    ASSERT_TRUE(writer.finish());
    // One header, data already a multiple of 512, then the 1024-byte end marker: 268,436,992
    // bytes.
    EXPECT_EQ(written, 512 + kSize + 1024);

    // The same archive read back from a source that makes its bytes as they are asked for.
    uint64_t offset = 0;
    const uint64_t total = written;
    // Each request is filled with zeros, and header bytes are copied over the part that falls in
    // the first 512; once offset reaches total it returns 0.
    platform::tar::Reader reader([&](char* buffer, size_t size) -> ssize_t {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(size, total - offset));
        std::memset(buffer, 0, count);
        if (offset < head.size()) {
            head.copy(buffer, std::min<size_t>(count, head.size() - offset), offset);
        }
        offset += count;
        return static_cast<ssize_t>(count);
    });
    const auto member = reader.next();
    ASSERT_TRUE(member) << reader.error();
    EXPECT_EQ(member->size, kSize);
    uint64_t read = 0;
    size_t largest_read = 0;
    ASSERT_TRUE(reader.read_data([&](std::string_view bytes) {
        largest_read = std::max(largest_read, bytes.size());
        read += bytes.size();
        return true;
    }));
    EXPECT_EQ(read, kSize);
    EXPECT_FALSE(reader.next());
    // ended tells a clean end at the marker apart from a next() that failed.
    EXPECT_TRUE(reader.ended());
    EXPECT_LE(largest_read, 64u * 1024);
    EXPECT_LE(largest_written, 64u * 1024);
}

} // namespace
