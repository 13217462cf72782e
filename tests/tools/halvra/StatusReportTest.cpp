/*
 * Checks how halvra reads the keyboard's status from the user's MECHANICAL/config.ini without
 * changing the file. Also checks how status_text, status_json, profiles_text and profiles_json
 * format the result. Each test prepares the user folders and writes an INI before calling
 * read_status. The argument to read_status is whether the agent is running.
 */
#include "StatusReport.h"

#include "SettingsFolder.h"
#include "settings/UserFolder.h"

namespace {

class HalvraStatus : public SettingsFolder {};

TEST_F(HalvraStatus, ReadsTheCurrentModeAndItsProfileWithoutWriting) {
    ASSERT_TRUE(settings::PrepareUserFolders());
    // Profile=2 is reported as mode 3, and Mode_3=4 ties that mode to the MyXlistIconInfo4
    // section, which supplies the name and colour.
    const std::u16string config = UserFolder() + u"MECHANICAL/config.ini";
    WriteText(config,
              u"[Setting]\r\nProfile=2\r\nKeyMode=1\r\nPollingRate=1\r\nPlug=1\r\n"
              u"FWVersion=165\r\n[ProfileData]\r\nMode_3=4\r\n"
              u"[MyXlistIconInfo4]\r\nProfileName=Say \"hi\"\\\r\nProfileColor=16744448\r\n");
    // The raw bytes are kept so the check after read_status proves the file was left exactly as
    // written.
    const std::string before = ReadBytes(config);

    const halvra::Status status = halvra::read_status(true);
    EXPECT_EQ(ReadBytes(config), before);
    // The name's quotes and trailing backslash come out escaped. ProfileColor 16744448 is
    // 0xFF8000, whose low byte is printed first, giving #0080FF. PollingRate=1 gives 250 Hz, and
    // KeyMode=1 is nkey.
    EXPECT_EQ(halvra::status_json(status),
              "{\"agent\":true,\"plugged\":true,\"firmware\":\"165\",\"mode\":3,"
              "\"profile\":\"Say \\\"hi\\\"\\\\\",\"colour\":\"#0080FF\",\"polling_hz\":250,"
              "\"key_mode\":\"nkey\"}\n");
    const std::string text = halvra::status_text(status);
    EXPECT_NE(text.find("mode:      3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("profile:   Say \"hi\"\\ (#0080FF)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key mode:  N-key rollover\n"), std::string::npos) << text;
}

TEST_F(HalvraStatus, WithoutTheAgentThePlugStateIsUnknown) {
    ASSERT_TRUE(settings::PrepareUserFolders());
    // PollingRate=9 is outside the codes tested below, yet the JSON must still report 1000 Hz for
    // it.
    WriteText(UserFolder() + u"MECHANICAL/config.ini", u"[Setting]\r\nPlug=1\r\nPollingRate=9\r\n");
    // With false passed, Plug=1 is not believed: the text says unknown and the JSON gives null.
    const halvra::Status status = halvra::read_status(false);
    EXPECT_NE(halvra::status_text(status).find("keyboard:  unknown"), std::string::npos);
    EXPECT_NE(halvra::status_json(status).find("\"plugged\":null"), std::string::npos);
    EXPECT_NE(halvra::status_json(status).find("\"polling_hz\":1000"), std::string::npos);
}

TEST(HalvraFormats, PollingRatesAndColours) {
    // Codes 0, 2 and 3 map to 125, 500 and 1000 Hz; the status test above shows that 1 maps to
    // 250.
    EXPECT_EQ(halvra::polling_hz(0), 125);
    EXPECT_EQ(halvra::polling_hz(2), 500);
    EXPECT_EQ(halvra::polling_hz(3), 1000);
    // The colour's lowest byte becomes the first pair of hex digits, so 0x00FF0000 prints as
    // #0000FF.
    EXPECT_EQ(halvra::colour_text(0x00FF0000), "#0000FF");
}

// Profiles are numbered as modes are, from 1, in the text and in JSON.
TEST(HalvraFormats, ProfilesAndModesCountFromOne) {
    // Profile A, index 0, colour 0xFF (red in the low byte), with zero-based modes 0 and 2, prints
    // as number 1 with modes 1,3. Profile B has no modes, which the text shows as a dash and the
    // JSON as an empty array.
    const std::vector<halvra::ProfileLine> lines = {{0, "A", 0xFF, {0, 2}}, {1, "B", 0, {}}};
    EXPECT_EQ(halvra::profiles_json(lines),
              "[{\"number\":1,\"name\":\"A\",\"colour\":\"#FF0000\",\"modes\":[1,3]},"
              "{\"number\":2,\"name\":\"B\",\"colour\":\"#000000\",\"modes\":[]}]\n");
    EXPECT_EQ(halvra::profiles_text(lines), "NO  MODES  COLOUR   NAME\n"
                                            "1   1,3    #FF0000  A\n"
                                            "2   -      #000000  B\n");
}

} // namespace
