/*
 * Runs run_reg_command inside an XdgSandbox, so the machine and user hives live in a temporary
 * folder. Each call's output and errors are captured in string streams. The tests expect status 0
 * on success and 1 when a key or value is missing or a hive cannot be written. Wrong usage gives
 * 2, with a message on the error stream.
 */
#include "tools/regtool/RegCommand.h"

#include "tests/support/TempFolder.h"
#include "tests/support/XdgSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class RegTool : public ::testing::Test {
protected:
    // Runs one command; returns its status and keeps what it printed.
    int run(std::vector<std::string> arguments) {
        // Clearing both streams first means each check sees only the last command's output.
        out_.str("");
        err_.str("");
        return run_reg_command(arguments, out_, err_);
    }

    // Declared first, so the XDG variables point into the sandbox before any command runs and the
    // sandbox outlives the streams.
    XdgSandbox sandbox_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(RegTool, AddsShowsAndDeletesKeysAndValues) {
    const std::string device = "HKLM\\SOFTWARE\\HALVRA\\GamingDevice\\Duvuderora";
    EXPECT_EQ(run({"add", device, "Path", "/opt/halvra/"}), 0);
    EXPECT_EQ(run({"add", device, "DevicePlug", "--dword", "0x10"}), 0);
    EXPECT_EQ(run({"add", device, "@", "Keyboard \"K\""}), 0);
    EXPECT_EQ(run({"add", device + "\\Sub"}), 0);
    // Key paths match regardless of case. The header spells the hive out in full but keeps the
    // rest of the path as it was typed in the show command.
    EXPECT_EQ(run({"show", "hkey_local_machine\\software\\halvra\\gamingdevice\\duvuderora"}), 0);
    // Values are listed in the order they were added, a DWORD as eight hex digits, and @ for the
    // default value with inner quotes escaped. Subkeys follow after a blank line.
    EXPECT_EQ(out_.str(), "[HKEY_LOCAL_MACHINE\\software\\halvra\\gamingdevice\\duvuderora]\n"
                          "\"Path\"=\"/opt/halvra/\"\n\"DevicePlug\"=dword:00000010\n"
                          "@=\"Keyboard \\\"K\\\"\"\n\nSubkeys:\n  Sub\n");

    EXPECT_EQ(run({"delete", device, "DevicePlug"}), 0);
    // Deleting a value that is already gone fails with status 1 and a not-found message.
    EXPECT_EQ(run({"delete", device, "DevicePlug"}), 1);
    EXPECT_NE(err_.str().find("not found"), std::string::npos);
    // Deleting a parent key removes everything below it, so showing the device key afterwards
    // fails.
    EXPECT_EQ(run({"delete", "HKLM\\SOFTWARE\\HALVRA"}), 0);
    EXPECT_EQ(run({"show", device}), 1);
    EXPECT_EQ(run({"show", "HKLM\\SOFTWARE"}), 0);
    // A key with no values or subkeys prints only its header line.
    EXPECT_EQ(out_.str(), "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
    // The user hive is untouched by all this.
    EXPECT_EQ(run({"show", "HKCU\\SOFTWARE"}), 1);
}

TEST_F(RegTool, WrongUsageExplainsItself) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"add"},
        {"add", "HKXX\\SOFTWARE"},
        {"add", "HKLM\\A", "Name"},
        {"add", "HKLM\\A", "Name", "--dword", "twelve"},
        {"add", "HKLM\\A", "Name", "--dword", "4294967296"},
        {"show", "HKLM\\A", "extra"},
        {"delete", "HKLM"},
        {"rename", "HKLM\\A"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << arguments.size();
        EXPECT_FALSE(err_.str().empty());
    }
}

TEST_F(RegTool, ReportsAHiveItCannotWrite) {
    // Putting a plain file where the etc folder, which holds the machine hive, should be makes any
    // HKLM write fail.
    std::filesystem::remove(sandbox_.config_dirs());
    put_file(sandbox_.config_dirs().string(), "a file where the folder should be");
    EXPECT_EQ(run({"add", "HKLM\\SOFTWARE\\A"}), 1);
    EXPECT_NE(err_.str().find("cannot write"), std::string::npos);
}

} // namespace
