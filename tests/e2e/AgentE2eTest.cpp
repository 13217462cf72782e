// BoardAgent as a real program on an X11 display, with VirtualBoard as its keyboard and
// halvra-listen standing in for the hub and its settings page.
#include "ChildProcess.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace sock = platform::devchannel::unix_socket;

template <typename Condition>
bool WaitUntil(Condition condition, int timeout_ms = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int32_t Plug() {
    return platform::profile::read_int(settings::ConfigFilePath(), u"Setting", u"Plug", -1);
}

std::u16string RegistryVersion() {
    std::u16string version;
    if (auto key =
            platform::registry::RegistryKey::open(platform::registry::Root::current_user,
                                                  u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL")) {
        key->query_string(u"FWVersion", version, 520);
    }
    return version;
}

class AgentE2eTest : public testing::Test {
protected:
    AgentE2eTest() {
        root_ = fs::temp_directory_path() / ("agent-e2e-" + std::to_string(::getpid()));
        for (const char* sub : {"config", "etc", "run"}) {
            fs::create_directories(root_ / sub);
        }
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        settings::PrepareUserFolders();
        control_path_ = (root_ / "run" / "board.ctl").string();
    }
    ~AgentE2eTest() override { fs::remove_all(root_); }

    // Sends one line command to VirtualBoard and answers its reply.
    std::string Board(const std::string& command) {
        const int fd = sock::connect_to(control_path_);
        if (fd < 0) {
            return {};
        }
        const std::string line = command + "\n";
        sock::send_all(fd, {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
        std::string reply;
        uint8_t buffer[65536];
        while (reply.find('\n') == std::string::npos && sock::wait_readable(fd, 5000)) {
            const long got = sock::receive_some(fd, buffer);
            if (got <= 0) {
                break;
            }
            reply.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
        }
        ::close(fd);
        return reply;
    }

    fs::path root_;
    std::string control_path_;
};

TEST_F(AgentE2eTest, FollowsTheKeyboardAndUploadsOnRequest) {
    ChildProcess hub(
        {HALVRA_LISTEN, "--child", "HALVRA_MECHANICAL_Configuare", "Halvra Customize Software"});
    ASSERT_TRUE(hub.wait_for_line("ready"));
    ChildProcess board({VIRTUAL_BOARD, "--control", control_path_, "--firmware", "0021"});
    ASSERT_TRUE(board.read_line().has_value());
    ChildProcess agent({BOARD_AGENT});
    ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    EXPECT_TRUE(WaitUntil([] { return RegistryVersion() == u"21"; }));

    ChildProcess second({BOARD_AGENT});
    EXPECT_EQ(second.wait(3000), 1);

    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    profile->keys[50].kind = 2;
    profile->keys[50].functionCode = 0x1C5;
    settings::WriteProfile(u"Profile 1", *profile);
    ChildProcess post({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x650"});
    EXPECT_EQ(post.wait(), 0);
    EXPECT_TRUE(hub.wait_for_line("window=child message=0x0670 wparam=3 lparam=0", 10000));
    const std::string log = Board("log");
    EXPECT_NE(log.find("command 07 04 01 88 00 00 00 00"), std::string::npos);
    // Matrix positions 105 … 111: key index 50 at position 106 now sends VOLUMN_UP (AB).
    EXPECT_NE(log.find("data 89 AB 28 E5 50 00 00 00"), std::string::npos);

    Board("unplug");
    EXPECT_TRUE(hub.wait_for_line("window=top message=0x5401 wparam=0 lparam=0", 10000));
    EXPECT_TRUE(WaitUntil([] { return Plug() == 0; }));
    EXPECT_EQ(RegistryVersion(), u" ");

    ChildProcess close({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x10"});
    EXPECT_EQ(agent.wait(5000), 0);
}

} // namespace
