/*
 * Tests a registry kept as REGEDIT4 text files in a sandbox of XDG config folders: the machine
 * root's hive lives below the config dirs and the user root's below config home, so the two roots
 * never share a file. RegistryKey opens and creates keys by root and backslash path, then
 * enumerates subkeys and sets, queries and deletes values; every call reports a Status, and
 * queries check the caller's size limit. The machine root also reads a second machine hive below
 * config home and joins it to the system's. HiveText's parse_hive, print_hive and value_line turn
 * hives into text and back, and the last tests check that round trip.
 */
#include "platform/system/HiveText.h"
#include "platform/system/RegistryKey.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XdgSandbox.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace platform::registry {
namespace {

// Tests append a backslash and a child name to this path to reach single devices.
constexpr std::u16string_view kDevices = u"SOFTWARE\\HALVRA\\GamingDevice";

// Both hives below a temporary folder.
class Registry : public ::testing::Test {
protected:
    // The two roots are two files, so a key created under one root cannot be opened under the
    // other.
    std::string machine_file() const {
        return (sandbox_.config_dirs() / "halvra/registry/machine.reg").string();
    }
    std::string user_file() const {
        return (sandbox_.config_home() / "halvra/registry/user.reg").string();
    }

    // Asks for index 0, 1, 2 and so on until enum_subkey returns anything but success, so it stops
    // at no_more_items and also at any error; names stay in the order the key reports them.
    static std::vector<std::u16string> enumerate(const RegistryKey& key) {
        std::vector<std::u16string> names;
        std::u16string name;
        for (uint32_t index = 0; key.enum_subkey(index, name) == Status::success; ++index) {
            names.push_back(name);
        }
        return names;
    }

    XdgSandbox sandbox_;
};

TEST_F(Registry, SubkeysEnumerateSortedWithoutCaseUntilNoMoreItems) {
    // Seven names give six keys: "ALPHA" matches the existing "Alpha" without case, so create
    // opens that key and the first spelling stays.
    for (const auto name : {u"beta", u"Alpha", u"_under", u"alpha2", u"Zed", u"10", u"ALPHA"}) {
        ASSERT_TRUE(
            RegistryKey::create(Root::local_machine, std::u16string(kDevices) + u"\\" + name));
    }
    // Compared in upper case, '_' (0x5F) sorts after 'Z' (0x5A), while in lower case it would sort
    // before 'a' (0x61).
    const auto devices = RegistryKey::open(Root::local_machine, kDevices);
    ASSERT_TRUE(devices);
    // Upper-case order, as the registry sorts: '_' comes after the letters.
    EXPECT_EQ(enumerate(*devices), (std::vector<std::u16string>{u"10", u"Alpha", u"alpha2", u"beta",
                                                                u"Zed", u"_under"}));
    // The old text shows that an index one past the six keys clears the output rather than leaving
    // it untouched.
    std::u16string name = u"stale";
    EXPECT_EQ(devices->enum_subkey(6, name), Status::no_more_items);
    EXPECT_EQ(name, u"");
    // The user hive is another file.
    EXPECT_FALSE(RegistryKey::open(Root::current_user, kDevices));
}

// Each ancestor key gets its own empty section in the file, and keys stay in order from parent to
// child.
TEST_F(Registry, ValuesPersistInTheHiveFile) {
    auto device =
        RegistryKey::create(Root::current_user, std::u16string(kDevices) + u"\\Duvuderora");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->set_string(u"FWVersion", u"21"), Status::success);
    EXPECT_EQ(device->set_dword(u"DevicePlug", 1), Status::success);
    EXPECT_EQ(device->set_string(u"Path", u"C:\\Program \"x\""), Status::success);
    EXPECT_EQ(device->set_dword(u"deviceplug", 0), Status::success); // same value, any case
    // DevicePlug keeps its first spelling and its place but takes the later value 0; the quote and
    // backslash in Path are escaped as \" and \\.
    EXPECT_EQ(
        file_bytes(user_file()),
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE]\n\n[HKEY_CURRENT_USER\\SOFTWARE\\HALVRA]\n\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\HALVRA\\GamingDevice]\n\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\HALVRA\\GamingDevice\\Duvuderora]\n"
        "\"FWVersion\"=\"21\"\n\"DevicePlug\"=dword:00000000\n"
        "\"Path\"=\"C:\\\\Program \\\"x\\\"\"\n");
    Value stored;
    ASSERT_EQ(device->query_value(u"fwversion", stored), Status::success);
    EXPECT_EQ(stored.type, kString);
    // String data is UTF-16LE with a two-byte zero at the end: "21" is 6 bytes.
    EXPECT_EQ(stored.data, (std::vector<uint8_t>{'2', 0, '1', 0, 0, 0})); // with its zero
    std::u16string path;
    // The limit counts bytes with the terminating zero; the next test shows where it cuts off.
    EXPECT_EQ(device->query_string(u"Path", path, 260), Status::success);
    EXPECT_EQ(path, u"C:\\Program \"x\"");
}

TEST_F(Registry, QueriesHonourTheCallersSize) {
    auto key = RegistryKey::create(Root::local_machine, kDevices);
    ASSERT_TRUE(key);
    // 129 characters plus the zero are 130 units of 2 bytes, which is exactly 260; 130 characters
    // need 262, so that query gives more_data and empties text.
    key->set_string(u"Fits", std::u16string(129, u'p'));    // 260 bytes with the zero
    key->set_string(u"TooLong", std::u16string(130, u'p')); // 262 bytes
    std::u16string text = u"old";
    EXPECT_EQ(key->query_string(u"Fits", text, 260), Status::success);
    EXPECT_EQ(text.size(), 129u);
    EXPECT_EQ(key->query_string(u"TooLong", text, 260), Status::more_data);
    EXPECT_EQ(text, u"");

    // A subkey name may be at most 255 characters long, so 256 is refused.
    ASSERT_TRUE(RegistryKey::create(Root::local_machine,
                                    std::u16string(kDevices) + u"\\" + std::u16string(255, u'k')));
    EXPECT_FALSE(RegistryKey::create(Root::local_machine,
                                     std::u16string(kDevices) + u"\\" + std::u16string(256, u'k')));
    std::u16string name;
    // Here the limit is in characters and must also hold the zero: a 255-character name does not
    // fit in 255 but fits in 256.
    EXPECT_EQ(key->enum_subkey(0, name, 255), Status::more_data);
    EXPECT_EQ(name, u"");
    EXPECT_EQ(key->enum_subkey(0, name, 256), Status::success);
    EXPECT_EQ(name.size(), 255u);
}

TEST_F(Registry, MissingKeysAndValuesAndWrongTypesFail) {
    // The hive file only appears after the first create.
    EXPECT_FALSE(RegistryKey::open(Root::local_machine, kDevices)); // no hive file at all
    auto key = RegistryKey::create(Root::local_machine, kDevices);
    ASSERT_TRUE(key);
    key->set_string(u"Name", u"Keyboard");
    key->set_dword(u"Plug", 7);
    std::u16string text;
    uint32_t number = 99;
    EXPECT_EQ(key->query_string(u"Missing", text, 260), Status::not_found);
    EXPECT_EQ(key->query_dword(u"Missing", number), Status::not_found);
    // Asking for the wrong type returns wrong_type, and the dword output keeps its old 99.
    EXPECT_EQ(key->query_string(u"Plug", text, 260), Status::wrong_type);
    EXPECT_EQ(key->query_dword(u"Name", number), Status::wrong_type);
    EXPECT_EQ(number, 99u);
    EXPECT_EQ(key->query_dword(u"PLUG", number), Status::success);
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(key->delete_value(u"Plug"), Status::success);
    EXPECT_EQ(key->delete_value(u"Plug"), Status::not_found);
    // A doubled backslash makes an empty path part, and open refuses that path.
    EXPECT_FALSE(RegistryKey::open(Root::local_machine, u"SOFTWARE\\\\HALVRA"));

    // A key deleted after it was opened answers not_found.
    auto software = RegistryKey::open(Root::local_machine, u"software");
    ASSERT_TRUE(software);
    // "halvra" matches HALVRA without case, and the delete takes the whole subtree, GamingDevice
    // included, which key still refers to.
    EXPECT_EQ(software->delete_subkey(u"halvra"), Status::success);
    EXPECT_EQ(key->query_string(u"Name", text, 260), Status::not_found);
    EXPECT_EQ(key->set_dword(u"Plug", 1), Status::not_found);
    EXPECT_EQ(key->enum_subkey(0, text), Status::not_found);
    EXPECT_TRUE(enumerate(*software).empty());
}

// A per-user install registers in the user's own machine-level file; the machine root reads it
// joined to the system's, and writes stay in the system's file.
TEST_F(Registry, MachineRootJoinsTheUsersOwnMachineFile) {
    // Creates or opens a device key under the machine root; the file it writes to follows
    // XDG_CONFIG_DIRS at the moment of the call.
    auto system_key = [](std::u16string_view name) {
        return RegistryKey::create(Root::local_machine,
                                   std::u16string(kDevices) + u"\\" + std::u16string(name));
    };
    system_key(u"Mouse")->set_string(u"Path", u"/usr/lib/mouse");
    system_key(u"MECHANICAL")->set_string(u"Path", u"/usr/lib/halvra/BoardSetting");
    system_key(u"MECHANICAL")->set_string(u"DeviceType", u"Keyboard");
    ::setenv("XDG_CONFIG_DIRS", sandbox_.config_home().c_str(), 1); // as a per-user install
    // These writes go to the per-user machine file: "mechanical" matches the system's MECHANICAL
    // only by name, and Headset exists only in this file.
    system_key(u"mechanical")->set_string(u"Path", u"/home/u/.local/lib/halvra/BoardSetting");
    system_key(u"Headset")->set_string(u"Path", u"/home/u/headset");
    ::setenv("XDG_CONFIG_DIRS", sandbox_.config_dirs().c_str(), 1);

    // The joined listing holds MECHANICAL once, in the system file's spelling, plus Headset from
    // the user's file, sorted without case.
    const auto devices = RegistryKey::open(Root::local_machine, kDevices);
    ASSERT_TRUE(devices);
    EXPECT_EQ(enumerate(*devices),
              (std::vector<std::u16string>{u"Headset", u"MECHANICAL", u"Mouse"}));
    // Where both files hold a value, the user file's Path is read; DeviceType exists only in the
    // system file and is still found.
    const struct {
        std::u16string_view key, value, expected;
    } cases[] = {{u"MECHANICAL", u"Path", u"/home/u/.local/lib/halvra/BoardSetting"},
                 {u"MECHANICAL", u"DeviceType", u"Keyboard"},
                 {u"Mouse", u"Path", u"/usr/lib/mouse"},
                 {u"Headset", u"Path", u"/home/u/headset"}};
    for (const auto& [key, value, expected] : cases) {
        std::u16string text;
        auto device = RegistryKey::open(Root::local_machine,
                                        std::u16string(kDevices) + u"\\" + std::u16string(key));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->query_string(value, text, 520), Status::success);
        EXPECT_EQ(text, expected);
    }

    // A key only the user's file holds is made in the system's file before it is written.
    const std::string own_before =
        file_bytes((sandbox_.config_home() / "halvra/registry/machine.reg").string());
    // Headset's write leaves the user's file byte for byte as it was and adds the key, with its
    // value, to the system file.
    EXPECT_EQ(system_key(u"Headset")->set_dword(u"Plug", 1), Status::success);
    EXPECT_EQ(file_bytes((sandbox_.config_home() / "halvra/registry/machine.reg").string()),
              own_before);
    EXPECT_NE(file_bytes(machine_file()).find("Headset]\n\"Plug\"=dword:00000001"),
              std::string::npos);
}

// Each thread sets 40 dwords through its own handle on one user key; if neither thread's update of
// the file drops the other's, there are 80 values.
TEST_F(Registry, ThreadsWritingOneHiveLoseNothing) {
    ASSERT_TRUE(RegistryKey::create(Root::current_user, kDevices));
    auto writer = [](char16_t prefix) {
        auto key = RegistryKey::open(Root::current_user, kDevices);
        // A name is the prefix, a letter for i % 26, and i / 26 + 1 'x's: i = 27 under prefix A
        // gives "Abxx", so all 40 names differ.
        for (uint32_t i = 0; i < 40; ++i) {
            key->set_dword(std::u16string(1, prefix) + std::u16string(1, u'a' + i % 26) +
                               std::u16string(i / 26 + 1, u'x'),
                           i);
        }
    };
    std::thread first(writer, u'A');
    std::thread second(writer, u'B');
    first.join();
    second.join();
    EXPECT_EQ(RegistryKey::open(Root::current_user, kDevices)->values().size(), 80u);
}

// Only sections under the given root are kept; the comment, the stray line, the other root, the
// deletion section, HKEY_LOCAL_MACHINEX and the three bad values are dropped, and "software\\b"
// joins the existing SOFTWARE.
TEST(HiveText, ReadsRegeditFilesAndSkipsWhatItCannotUse) {
    const std::string text =
        "REGEDIT4\r\n\r\n; a comment\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n"
        "\"S\"=\"x\\\\y\"\r\n@=\"default\"\r\n\"D\"=DWORD:0000002A\r\n"
        "\"H\"=hex:01,02,\\\r\n  ff\r\n\"M\"=hex(7):41,00,00,00\r\n"
        "\"Bad\"=dword:123456789\r\n\"Bad2\"=\"open\r\n\"Bad3\"=hex:1g\r\nstray line\r\n"
        "[HKEY_CURRENT_USER\\Other]\r\n\"X\"=\"y\"\r\n[-HKEY_LOCAL_MACHINE\\Gone]\r\n"
        "[HKEY_LOCAL_MACHINEX\\No]\r\n[HKEY_LOCAL_MACHINE\\software\\b]\r\n";
    const RegistryHive hive = parse_hive(text, u"HKEY_LOCAL_MACHINE");
    EXPECT_EQ(hive.subkeys(u""), (std::vector<std::u16string>{u"SOFTWARE"}));
    EXPECT_EQ(hive.subkeys(u"SOFTWARE"), (std::vector<std::u16string>{u"A", u"b"}));
    // Printing writes dword hex in lower case, joins a hex value continued over lines, and ends
    // lines with LF instead of CRLF.
    EXPECT_EQ(print_hive(hive, u"HKEY_LOCAL_MACHINE"),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n"
              "\"S\"=\"x\\\\y\"\n@=\"default\"\n\"D\"=dword:0000002a\n\"H\"=hex:01,02,ff\n"
              "\"M\"=hex(7):41,00,00,00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\b]\n");
}

// Spaces and tabs at the start or end of each name part survive printing and parsing again, so "
// lead" never becomes "lead".
TEST(HiveText, KeyNamesKeepTheirBlanks) {
    RegistryHive hive;
    ASSERT_TRUE(hive.create_key(u" lead\\trail\t\\in side "));
    const RegistryHive reread =
        parse_hive(print_hive(hive, u"HKEY_CURRENT_USER"), u"HKEY_CURRENT_USER");
    EXPECT_TRUE(reread.has_key(u" lead\\trail\t\\in side "));
    EXPECT_FALSE(reread.has_key(u"lead"));
}

// value_line turns to hex(type) whenever the data does not read as plain text: a newline, no
// terminating zero, a zero inside, or a dword that is not 4 bytes long; each value must also come
// back equal after a print and parse.
TEST(HiveText, StringsTextCannotHoldAreWrittenAsHex) {
    const struct {
        Value value;
        std::u16string line;
    } cases[] = {
        {{u"A", kString, {'a', 0, '\n', 0, 0, 0}}, u"\"A\"=hex(1):61,00,0a,00,00,00"},
        {{u"B", kString, {'a', 0}}, u"\"B\"=hex(1):61,00"},
        {{u"C", kString, {'a', 0, 0, 0, 'b', 0, 0, 0}}, u"\"C\"=hex(1):61,00,00,00,62,00,00,00"},
        {{u"D", kDword, {1, 2}}, u"\"D\"=hex(4):01,02"},
        {{u"", kBinary, {}}, u"@=hex:"},
        {{u"E", kString, {0xA9, 0x03, 0, 0}}, u"\"E\"=\"\u03A9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value_line(c.value), c.line);
        RegistryHive hive;
        hive.create_key(u"K");
        hive.set_value(u"K", c.value);
        EXPECT_EQ(parse_hive(print_hive(hive, u"HKEY_CURRENT_USER"), u"HKEY_CURRENT_USER")
                      .value(u"K", c.value.name),
                  c.value);
    }
}

} // namespace
} // namespace platform::registry
