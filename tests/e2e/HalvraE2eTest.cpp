// The halvra command against the real BoardAgent, with VirtualBoard as the keyboard.
#include "AgentE2eFixture.h"
#include "platform/base/Path.h"
#include "settings/UserFolder.h"

#include <csignal>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome Halvra(const std::vector<std::string>& arguments, int timeout_ms = 20000,
               std::vector<std::string> command = {HALVRA}) {
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess halvra(command);
    Outcome outcome;
    while (const auto line = halvra.read_line(timeout_ms)) {
        outcome.output += *line + "\n";
    }
    outcome.status = halvra.wait(timeout_ms);
    return outcome;
}

// The command through the shell with its standard error joined to its output, as a user's
// terminal shows both; arguments are a shell text.
Outcome HalvraInShell(const std::string& arguments, const std::string& environment = "") {
    return Halvra({}, 20000,
                  {"/bin/sh", "-c", environment + " '" + HALVRA + "' " + arguments + " 2>&1"});
}

std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

class HalvraE2eTest : public AgentE2eFixture {
protected:
    fs::path UserFolderPath() const { return root_ / "config" / "Halvra Customize Software"; }

    void StartKeyboardAndAgent() {
        board_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            VIRTUAL_BOARD, "--control", control_path_, "--firmware", "0021"});
        ASSERT_TRUE(board_->read_line().has_value());
        agent_ = std::make_unique<ChildProcess>(std::vector<std::string>{BOARD_AGENT});
        ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    }

    std::unique_ptr<ChildProcess> board_;
    std::unique_ptr<ChildProcess> agent_;
};

TEST_F(HalvraE2eTest, WithoutTheAgentCommandsSaySoAndFail) {
    const Outcome status = Halvra({"status"});
    EXPECT_EQ(status.status, 3);
    EXPECT_NE(status.output.find("agent:     not running"), std::string::npos) << status.output;
    EXPECT_EQ(Halvra({"mode", "2"}).status, 3);
    EXPECT_EQ(Halvra({"apply", "--timeout", "2"}).status, 3);
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), -1); // nothing switched in the files
}

// A fresh installation's files name no mode: the agent's mode 1 is current, and switching to
// it ends at once instead of waiting for a change that never comes.
TEST_F(HalvraE2eTest, SwitchingToTheCurrentModeOfAFreshInstallationEndsAtOnce) {
    StartKeyboardAndAgent();
    const Outcome mode = Halvra({"mode", "1", "--timeout", "5"});
    EXPECT_EQ(mode.status, 0) << mode.output;
    EXPECT_EQ(mode.output, "mode 1: Profile 1\n");
}

TEST_F(HalvraE2eTest, ModeSwitchReachesTheKeyboardAndTheFiles) {
    StartKeyboardAndAgent();
    const Outcome mode = Halvra({"mode", "3"});
    EXPECT_EQ(mode.status, 0) << mode.output;
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 2);
    EXPECT_TRUE(WaitUntil([&] { return Board("dump").find("\"mode\":2") != std::string::npos; }));
    EXPECT_NE(Board("log").find("command 07 03 03"), std::string::npos);

    const Outcome status = Halvra({"status", "--json"});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.output, "{\"agent\":true,\"plugged\":true,\"firmware\":\"21\",\"mode\":3,"
                             "\"profile\":\"Profile 3\",\"colour\":\"#FF0000\",\"polling_hz\":1000,"
                             "\"key_mode\":\"6key\"}\n");
}

// The agent reads the brightness last in an upload, so its query is in the keyboard's log by the
// time the command returns only if the command waited for the agent's answer.
TEST_F(HalvraE2eTest, ApplyWaitsForTheAgentsAnswer) {
    StartKeyboardAndAgent();
    Board("clear-log");
    const Outcome apply = Halvra({"apply"});
    EXPECT_EQ(apply.status, 0) << apply.output;
    EXPECT_EQ(apply.output, "applied\n");
    const std::string log = Board("log");
    EXPECT_NE(log.find("command 07 04"), std::string::npos) << log;
    EXPECT_NE(log.find("command 07 8C"), std::string::npos) << log;
}

TEST_F(HalvraE2eTest, ExportAndImportFollowTheProfileManagersRules) {
    const std::string exported = (root_ / "profile 2.ini").string();
    ASSERT_EQ(Halvra({"export", "Profile 2", exported}).status, 0);
    EXPECT_EQ(Halvra({"export", "Nobody", (root_ / "x.ini").string()}).status, 1);
    EXPECT_EQ(Halvra({"import", exported}).status, 1); // "Profile 2" is listed already
    const std::string renamed = (root_ / "Work.ini").string();
    fs::copy_file(exported, renamed);
    const Outcome imported = Halvra({"import", renamed});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.output, "imported profile \"Work\"\n");
    const Outcome list = Halvra({"profiles", "--json"});
    EXPECT_NE(
        list.output.find("{\"number\":4,\"name\":\"Work\",\"colour\":\"#FF0000\",\"modes\":[]}"),
        std::string::npos)
        << list.output;
}

TEST_F(HalvraE2eTest, BackupThenRestoreIntoAnEmptyFolderGivesIdenticalFiles) {
    ASSERT_EQ(Halvra({"profiles"}).status, 0); // a fresh installation's files
    fs::create_directories(UserFolderPath() / "Macros" / "Games");
    std::ofstream(UserFolderPath() / "Macros" / "Games" / "Jump.macro") << "steps";
    const auto before = Files(UserFolderPath());
    const std::string archive = (root_ / "backup.tar").string();
    ASSERT_EQ(Halvra({"backup", archive}).status, 0);

    fs::remove_all(UserFolderPath());
    const Outcome restore = Halvra({"restore", archive});
    EXPECT_EQ(restore.status, 0) << restore.output;
    EXPECT_EQ(Files(UserFolderPath()), before);

    // An archive made by the system's tar with a path leading out of the folder.
    const std::string hostile = (root_ / "hostile.tar").string();
    ASSERT_EQ(std::system(("cd '" + (root_ / "config").string() + "' && tar -cf '" + hostile +
                           "' --absolute-names 'Halvra Customize Software/../Halvra Customize "
                           "Software/MECHANICAL/config.ini'")
                              .c_str()),
              0);
    const Outcome refused = Halvra({"restore", hostile});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(Files(UserFolderPath()), before);
}

// A file that is not a profile, a backup of nothing and --json where there is no JSON are
// refused with status 1 or 2 and one line of the command's own; nothing internal reaches the
// user's terminal, also when $DISPLAY names no display.
TEST_F(HalvraE2eTest, RefusalsAreOneClearLineWithTheirStatus) {
    const std::string garbage = (root_ / "Bad.ini").string();
    std::ofstream(garbage) << "\x7F"
                           << "ELF this is no profile\n";
    const Outcome import = HalvraInShell("import -- '" + garbage + "'");
    EXPECT_EQ(import.status, 1);
    EXPECT_EQ(import.output,
              "halvra: " + garbage +
                  " is not a profile file (a regular file written by export, at most "
                  "4 MB)\n");
    EXPECT_EQ(Halvra({"profiles"}).output.find("Bad"), std::string::npos);

    const Outcome json = HalvraInShell("apply --json");
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.output.find("no JSON output"), std::string::npos) << json.output;

    const Outcome no_display = HalvraInShell("status --json", "DISPLAY=:93");
    EXPECT_EQ(no_display.status, 3);
    EXPECT_NE(no_display.output.find("\"agent\":false,\"plugged\":null"), std::string::npos)
        << no_display.output;
    EXPECT_NE(no_display.output.find("halvra: cannot open the X11 display \":93\""),
              std::string::npos)
        << no_display.output;
    EXPECT_EQ(no_display.output.find("warning"), std::string::npos) << no_display.output;

    fs::remove_all(UserFolderPath());
    const Outcome backup = HalvraInShell("backup '" + (root_ / "none.tar").string() + "'");
    EXPECT_EQ(backup.status, 1);
    EXPECT_NE(backup.output.find("there are no settings to back up"), std::string::npos)
        << backup.output;
    EXPECT_FALSE(fs::exists(root_ / "none.tar"));
}

TEST_F(HalvraE2eTest, ExportReportsAndWritesToStandardOutput) {
    const std::string file = (root_ / "one.ini").string();
    const Outcome exported = Halvra({"export", "Profile 1", file});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.output, "exported profile \"Profile 1\" to " + file + "\n");
    const Outcome piped = HalvraInShell("export 'Profile 1' - 2>/dev/null | cmp - '" + file + "'");
    EXPECT_EQ(piped.status, 0) << piped.output;
}

// A restore while the agent runs: the agent takes the restored files, uploads them, and its
// own writes afterwards reach the new files; the keyboard stays plugged in the status.
TEST_F(HalvraE2eTest, AfterARestoreTheAgentUploadsAndWritesTheRestoredSettings) {
    StartKeyboardAndAgent();
    const std::string archive = (root_ / "mode1.tar").string();
    ASSERT_EQ(Halvra({"backup", archive}).status, 0);
    ASSERT_EQ(Halvra({"mode", "3"}).status, 0);
    ASSERT_TRUE(WaitUntil([&] { return Board("dump").find("\"mode\":2") != std::string::npos; }));

    const Outcome restore = Halvra({"restore", archive});
    EXPECT_EQ(restore.status, 0) << restore.output;
    EXPECT_EQ(restore.output, "restored; the agent reloads the settings\n");
    EXPECT_TRUE(WaitUntil([&] { return Board("dump").find("\"mode\":0") != std::string::npos; }))
        << "the agent uploads the restored mode";
    EXPECT_EQ(Plug(), 1);

    const Outcome mode = Halvra({"mode", "2"});
    EXPECT_EQ(mode.status, 0) << mode.output;
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 1);
    const Outcome status = Halvra({"status", "--json"});
    EXPECT_NE(status.output.find("\"plugged\":true"), std::string::npos) << status.output;

    // A tar that no backup wrote changes nothing.
    fs::create_directories(root_ / "evil" / "cli" / "evil");
    std::ofstream(root_ / "evil" / "cli" / "evil" / "f") << "x";
    ASSERT_EQ(std::system(("tar -cf '" + (root_ / "evil.tar").string() + "' -C '" +
                           (root_ / "evil").string() + "' cli")
                              .c_str()),
              0);
    const auto before = Files(UserFolderPath());
    const Outcome evil = HalvraInShell("restore '" + (root_ / "evil.tar").string() + "'");
    EXPECT_EQ(evil.status, 1);
    EXPECT_NE(evil.output.find("not a settings backup"), std::string::npos) << evil.output;
    EXPECT_EQ(Files(UserFolderPath()), before);
}

// SIGTERM in the middle of a restore: the settings stay, the hidden copy goes, and the command
// ends by the signal.
TEST_F(HalvraE2eTest, ATerminatedRestoreLeavesNoHiddenCopy) {
    ASSERT_EQ(Halvra({"profiles"}).status, 0);
    { std::ofstream big(UserFolderPath() / "Macros" / "big.bin"); }
    fs::resize_file(UserFolderPath() / "Macros" / "big.bin", 256u << 20);
    const std::string archive = (root_ / "big.tar").string();
    ASSERT_EQ(Halvra({"backup", archive}).status, 0);
    fs::remove(UserFolderPath() / "Macros" / "big.bin");
    const auto before = Files(UserFolderPath());

    auto copies = [&] {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(UserFolderPath().parent_path())) {
            count += entry.path().filename().string().find(".restore-") != std::string::npos;
        }
        return count;
    };
    ChildProcess restore({HALVRA, "restore", archive});
    ASSERT_TRUE(WaitUntil([&] { return copies() > 0; }, 20000)) << "the restore began";
    ::kill(restore.pid(), SIGTERM);
    EXPECT_EQ(restore.wait(20000), -1) << "ended by the signal";
    EXPECT_EQ(copies(), 0u);
    EXPECT_EQ(Files(UserFolderPath()), before);
}

} // namespace
