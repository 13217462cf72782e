/*
 * Drives BoardCommands with text lines against a VirtualKeyboard and its BoardEndpoint, and checks
 * that each line gets exactly one reply string. Malformed, unknown and out-of-range lines get an
 * error text. Then the dump, log and quit commands expose the keyboard's state, the output reports
 * it received and the quit flag.
 */
#include "tools/virtualboard/BoardCommands.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace virtualboard;

TEST(BoardCommands, RepliesOneLinePerCommand) {
    // The process id keeps the endpoint folder apart from other runs of this test, and the folder
    // is removed at the end.
    const auto folder =
        std::filesystem::temp_directory_path() / ("board-commands-" + std::to_string(getpid()));
    VirtualKeyboard keyboard;
    BoardEndpoint endpoint(keyboard, folder.string());
    BoardCommands commands(keyboard, endpoint);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "error: empty command"},
        {"jump 3", "error: unknown command jump"},
        {"press", "error: press needs one number"},
        {"press 0x0D 1", "error: press needs one number"},
        {"press 300", "error: press needs one number"},
        {"press 160", "error: value out of range"},
        {"tap 0x0D", "ok"},
        {"mode-key 1", "ok"},
        {"rollover sideways", "error: rollover needs nkey or 6key"},
        {"record-abandon 0xF4", "ok"},
        {"record-abandon 7", "error: value out of range"},
        {"hosts", "0"},
        {"log", "[]"},
        {"plug", "ok"},
        {"unplug", "ok"},
    };
    for (const auto& [line, reply] : cases) {
        EXPECT_EQ(commands.run(line), reply) << line;
    }
    const std::string dump = commands.run("dump");
    EXPECT_TRUE(dump.starts_with("{\"plugged\":false,\"mode\":1,\"polling\":1,")) << dump;
    EXPECT_NE(dump.find("\"matrix\":\"29352B39E1E00000"), std::string::npos);
    EXPECT_NE(dump.find("\"16\":\"0000"), std::string::npos);
    // An output report handed straight to the keyboard, without going through the commands, still
    // shows up in the log reply as one hex line.
    keyboard.receive_output(VirtualKeyboard::kCommandCollection,
                            std::vector<uint8_t>{0x07, 0x83, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(commands.run("log"), "[\"command 07 83 00 00 00 00 00 00\"]");
    EXPECT_FALSE(commands.quit_requested());
    EXPECT_EQ(commands.run("quit"), "ok");
    EXPECT_TRUE(commands.quit_requested());
    std::filesystem::remove_all(folder);
}
