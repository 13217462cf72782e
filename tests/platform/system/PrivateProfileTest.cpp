/*
 * Exercises the profile functions that read and write keys in INI-style files inside a TempFolder.
 * It covers single writes, Batch for several edits committed together, Snapshot for reads from one
 * version of a file, and struct values with a checksum. The fixture's file builds the UTF-16 path
 * the functions take, and native gives the same path for POSIX calls. Expected contents are
 * compared byte for byte with UTF-16LE text. That text has CRLF line ends and the FF FE mark the
 * first writer adds, which utf16's output also begins with.
 */
#include "platform/system/PrivateProfile.h"

#include "platform/system/TextEncoding.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::profile {
namespace {

std::string utf16(std::u16string_view text) {
    return text_file::encode(text_file::Encoding::utf16le, text);
}

class PrivateProfileFile : public ::testing::Test {
protected:
    std::u16string file(const char* name) const {
        const std::string text = folder_.folder() + name;
        // Widens each char of the native path to one UTF-16 unit.
        return std::u16string(text.begin(), text.end());
    }
    std::string native(const char* name) const { return folder_.folder() + name; }

    TempFolder folder_;
};

TEST_F(PrivateProfileFile, FirstWriterCreatesTheFileWithByteOrderMark) {
    ASSERT_TRUE(write_text(file("Game.ini"), u"GROUP", u"CurrentProfileName", u"Game"));
    const std::string bytes = file_bytes(native("Game.ini"));
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes, utf16(u"[GROUP]\r\nCurrentProfileName=Game\r\n"));
    // Section names match without case, so "group" finds [GROUP]. The new key is appended after
    // that section's last line, and the int is written in decimal.
    ASSERT_TRUE(write_int(file("Game.ini"), u"group", u"Count", -12));
    EXPECT_EQ(file_bytes(native("Game.ini")),
              utf16(u"[GROUP]\r\nCurrentProfileName=Game\r\nCount=-12\r\n"));
}

TEST_F(PrivateProfileFile, RewritingTheSameValueLeavesTheFileAlone) {
    ASSERT_TRUE(write_text(file("c.ini"), u"Setting", u"Profile", u"1"));
    struct stat before {};
    ASSERT_EQ(stat(native("c.ini").c_str(), &before), 0);
    EXPECT_TRUE(write_text(file("c.ini"), u"setting", u"PROFILE", u"1"));
    EXPECT_TRUE(write_int(file("c.ini"), u"Setting", u"Profile", 1));
    struct stat after {};
    ASSERT_EQ(stat(native("c.ini").c_str(), &after), 0);
    // The section and key are spelled in another case, and the int 1 equals the text "1", so
    // neither write changes the value; the inode is checked to be the same as before.
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged value is not written again";
    EXPECT_TRUE(write_text(file("c.ini"), u"Setting", u"Profile", u"2"));
    EXPECT_EQ(read_int(file("c.ini"), u"Setting", u"Profile", 0), 2);
}

TEST_F(PrivateProfileFile, WritesFailWithoutTheFolderAndLeaveNoFile) {
    const std::string missing = folder_.folder() + "missing/config.ini";
    EXPECT_FALSE(write_text(std::u16string(missing.begin(), missing.end()), u"S", u"K", u"V"));
    // An empty key is refused. Neither failure leaves a file behind, so a later read returns the
    // default.
    EXPECT_FALSE(write_text(file("config.ini"), u"S", u"", u"V"));
    EXPECT_EQ(access(native("config.ini").c_str(), F_OK), -1);
    EXPECT_EQ(read_text(file("config.ini"), u"S", u"K", u"none"), u"none");
}

TEST_F(PrivateProfileFile, AValueTheFileCannotHoldEmptiesTheOldOne) {
    ASSERT_TRUE(write_text(file("p.ini"), u"GROUP", u"LinkExe0", u"/usr/bin/game"));
    ASSERT_TRUE(write_text(file("p.ini"), u"GROUP", u"LinkExe1", u"/usr/bin/race"));
    // A value holding a line break cannot be stored, yet the old value is still emptied, as the
    // bytes below show.
    EXPECT_FALSE(write_text(file("p.ini"), u"GROUP", u"LinkExe0", u"/usr/bin/ga\nme"));
    EXPECT_EQ(file_bytes(native("p.ini")),
              utf16(u"[GROUP]\r\nLinkExe0=\r\nLinkExe1=/usr/bin/race\r\n"));
    EXPECT_FALSE(write_text(file("p.ini"), u"GROUP", u"LinkExe2", u"a\rb"));
    Batch batch(file("p.ini"));
    batch.write_text(u"GROUP", u"LinkExe1", u"x\r\ny");
    batch.write_text(u"GROUP", u"LinkExe0", u"/usr/bin/new");
    // In the batch, the refused value empties LinkExe1 while the valid LinkExe0 is still written,
    // and commit reports false.
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(file_bytes(native("p.ini")),
              utf16(u"[GROUP]\r\nLinkExe0=/usr/bin/new\r\nLinkExe1=\r\n"));
}

TEST_F(PrivateProfileFile, TextReadsHoldAtMostSizeLessOneCharacters) {
    put_file(native("t.ini"), utf16(u"[S]\r\nK=abcdef\r\n"));
    // The size counts room for a terminator, so a size of 4 yields 3 characters, and sizes of 1
    // and 0 yield nothing. The default is cut the same way: "dflt" with size 3 gives "df".
    const struct {
        std::u16string_view key, default_value;
        size_t size;
        std::u16string_view expected;
    } cases[] = {
        {u"K", u"", 4096, u"abcdef"},
        {u"K", u"", 7, u"abcdef"},
        {u"K", u"", 4, u"abc"},
        {u"K", u"", 1, u""},
        {u"K", u"", 0, u""},
        {u"X", u"dflt", 3, u"df"},
        {u"X", u"dflt", 4096, u"dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_text(file("t.ini"), u"S", c.key, c.default_value, c.size), c.expected)
            << c.size;
    }
}

TEST_F(PrivateProfileFile, IntegerReadsTakeTheLeadingDigits) {
    put_file(native("i.ini"), utf16(u"[S]\r\nA=42\r\nB=  7x\r\nC=-5\r\nD=+3\r\nE=abc\r\nF=\r\n"
                                    u"G=0x10\r\nH=2147483647\r\n"));
    // Leading spaces are skipped, digits stop at the first non-digit, and a sign is taken. A value
    // with no digits gives 0, but an empty value gives the default. "0x10" reads as 0, and
    // 2147483647 is read whole.
    const struct {
        std::u16string_view key;
        int32_t default_value, expected;
    } cases[] = {
        {u"A", -1, 42},       {u"B", -1, 7},      {u"C", -1, -5}, {u"D", -1, 3},
        {u"E", -1, 0},        {u"F", -1, -1},     {u"G", -1, 0},  {u"H", 0, 2147483647},
        {u"Missing", -1, -1}, {u"Missing", 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_int(file("i.ini"), u"S", c.key, c.default_value), c.expected)
            << std::string(c.key.begin(), c.key.end());
    }
    EXPECT_EQ(read_int(file("absent.ini"), u"S", u"A", -1), -1);
}

TEST_F(PrivateProfileFile, StructuresCarryAChecksum) {
    const std::array<uint8_t, 5> performance = {0x03, 0x00, 0x00, 0x01, 0x00};
    // Hex of each byte is followed by the low byte of their sum: 03 + 00 + 00 + 01 + 00 = 04 gives
    // "030000010004".
    ASSERT_TRUE(write_struct(file("p.ini"), u"GROUP", u"PERFORMANCE_INFO", performance.data(), 5));
    EXPECT_EQ(read_text(file("p.ini"), u"GROUP", u"PERFORMANCE_INFO"), u"030000010004");
    std::array<uint8_t, 5> read{};
    ASSERT_TRUE(read_struct(file("p.ini"), u"GROUP", u"PERFORMANCE_INFO", read.data(), 5));
    EXPECT_EQ(read, performance);

    const uint8_t upper[] = {0xAB, 0xCD};
    // Encoding uses upper case and decoding also accepts lower case. 0xAB + 0xCD = 0x178, whose
    // low byte gives the checksum "78".
    EXPECT_EQ(encode_struct(upper, 2), u"ABCD78");
    uint8_t lower[2] = {};
    EXPECT_TRUE(decode_struct(u"abcd78", lower, 2));
    EXPECT_EQ(lower[0], 0xAB);
    EXPECT_EQ(lower[1], 0xCD);
}

TEST_F(PrivateProfileFile, DamagedStructuresLeaveTheDestinationUnchanged) {
    // Short is one byte too short and Long one byte too long. Digit has a non-hex G, Sum has
    // checksum 05 where 04 is right, and Empty and None hold no data.
    put_file(native("d.ini"), utf16(u"[G]\r\nShort=0300000100\r\nLong=03000001000400\r\n"
                                    u"Digit=03000G010004\r\nSum=030000010005\r\nEmpty=\r\n"));
    for (const std::u16string_view key : {u"Short", u"Long", u"Digit", u"Sum", u"Empty", u"None"}) {
        std::array<uint8_t, 5> destination;
        destination.fill(0xEE);
        EXPECT_FALSE(read_struct(file("d.ini"), u"G", key, destination.data(), 5))
            << std::string(key.begin(), key.end());
        // Every failing read must leave all five bytes at their 0xEE fill.
        EXPECT_EQ(destination, (std::array<uint8_t, 5>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    }
}

// The same writes, once one by one and once as a batch, leave the same bytes.
TEST_F(PrivateProfileFile, BatchLeavesTheBytesOfSingleWrites) {
    const std::string start = utf16(u"[Setting]\r\nProfile=0\r\n\r\n[Old]\r\nX=1\r\n");
    put_file(native("single.ini"), start);
    put_file(native("batch.ini"), start);
    const uint8_t record[3] = {1, 2, 3};
    Batch batch(file("batch.ini"));
    const auto single = file("single.ini");

    write_int(single, u"Setting", u"Profile", 2);
    batch.write_int(u"Setting", u"Profile", 2);
    write_text(single, u"setting", u"KeyMode", u"1");
    batch.write_text(u"setting", u"KeyMode", u"1");
    write_struct(single, u"GROUP", u"LIGHT_INFO", record, 3);
    batch.write_struct(u"GROUP", u"LIGHT_INFO", record, 3);
    // Deletes [Old] through the lower-case name; the single calls and the batch are applied in the
    // same order so the bytes can match.
    delete_section(single, u"old");
    batch.delete_section(u"old");
    write_text(single, u"GROUP", u"Bad=Key", u"1");
    batch.write_text(u"GROUP", u"Bad=Key", u"1");
    delete_key(single, u"Setting", u"Profile");
    batch.delete_key(u"Setting", u"Profile");
    write_text(single, u"Setting", u"Profile", u"\u03A9");
    batch.write_text(u"Setting", u"Profile", u"\u03A9");

    EXPECT_FALSE(batch.commit()); // the key with '=' was refused, the rest written
    EXPECT_EQ(file_bytes(native("batch.ini")), file_bytes(native("single.ini")));
    // The record {1, 2, 3} sums to 6, so its text ends in "06".
    EXPECT_EQ(read_text(file("batch.ini"), u"GROUP", u"LIGHT_INFO"), u"01020306");
}

TEST_F(PrivateProfileFile, ReadsSeeFilesReplacedBehindTheirBack) {
    put_file(native("c.ini"), utf16(u"[S]\r\nK=1\r\n"));
    EXPECT_EQ(read_int(file("c.ini"), u"S", u"K", 0), 1);
    // Another program replaces the file with one of the same size, at once.
    put_file(native("c.new"), utf16(u"[S]\r\nK=2\r\n"));
    // The replacement has the same byte length as the old file, yet the read must return the new
    // value.
    ASSERT_EQ(std::rename(native("c.new").c_str(), native("c.ini").c_str()), 0);
    EXPECT_EQ(read_int(file("c.ini"), u"S", u"K", 0), 2);
    // Own writes are seen at once, and the file's removal too.
    write_int(file("c.ini"), u"S", u"K", 3);
    EXPECT_EQ(read_int(file("c.ini"), u"S", u"K", 0), 3);
    std::remove(native("c.ini").c_str());
    // Once the file is removed, the read returns the default 0.
    EXPECT_EQ(read_int(file("c.ini"), u"S", u"K", 0), 0);
}

// A record read key by key never mixes two versions of the file: a snapshot answers from the
// version it read, whatever is written meanwhile; a missing file answers the defaults.
TEST_F(PrivateProfileFile, SnapshotAnswersFromOneVersion) {
    write_text(file("d.ini"), u"S", u"A", u"old");
    write_int(file("d.ini"), u"S", u"B", 1);
    const Snapshot snapshot(file("d.ini"));
    write_text(file("d.ini"), u"S", u"A", u"new");
    write_int(file("d.ini"), u"S", u"B", 2);
    // The snapshot matches names without case and still answers the values written before it was
    // taken; size 3 cuts "old" to "ol".
    EXPECT_EQ(snapshot.read_text(u"s", u"a"), u"old");
    EXPECT_EQ(snapshot.read_text(u"S", u"A", u"", 3), u"ol");
    EXPECT_EQ(snapshot.read_int(u"S", u"B", 0), 1);
    EXPECT_EQ(read_int(file("d.ini"), u"S", u"B", 0), 2);
    const Snapshot missing(file("none.ini"));
    uint8_t record[2] = {7, 7};
    // A snapshot of a missing file fails struct reads without touching the record and returns
    // defaults for text.
    EXPECT_FALSE(missing.read_struct(u"S", u"R", record, sizeof record));
    EXPECT_EQ(record[0], 7);
    EXPECT_EQ(missing.read_text(u"S", u"A", u"default"), u"default");
}

TEST_F(PrivateProfileFile, ListsSectionsAndKeysInFileOrder) {
    put_file(native("l.ini"), utf16(u"[B]\r\nz=1\r\na=2\r\n[A]\r\nq=3\r\n[b]\r\nm=4\r\nZ=5\r\n"));
    // Sections are listed once in their first spelling, merging [B] and [b]. Keys of "b" come from
    // both parts in file order, and Z is left out as a repeat of z.
    EXPECT_EQ(section_names(file("l.ini")), (std::vector<std::u16string>{u"B", u"A"}));
    EXPECT_EQ(key_names(file("l.ini"), u"b"), (std::vector<std::u16string>{u"z", u"a", u"m"}));
    EXPECT_TRUE(key_names(file("l.ini"), u"C").empty());
    EXPECT_TRUE(section_names(file("none.ini")).empty());
}

TEST_F(PrivateProfileFile, WritesThroughASymbolicLinkKeepTheLink) {
    put_file(native("real.ini"), utf16(u"[S]\r\nK=1\r\n"));
    ASSERT_EQ(symlink(native("real.ini").c_str(), native("link.ini").c_str()), 0);
    // The write goes through the link to the real file, and the link is still a symbolic link
    // afterwards.
    ASSERT_TRUE(write_int(file("link.ini"), u"S", u"K", 5));
    EXPECT_EQ(read_int(file("real.ini"), u"S", u"K", 0), 5);
    char target[256] = {};
    EXPECT_GT(readlink(native("link.ini").c_str(), target, sizeof target - 1), 0);
}

} // namespace
} // namespace platform::profile
