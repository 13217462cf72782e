/*
 * Shared setup for the end-to-end tests. WaitUntil polls a condition every 20 ms until a deadline,
 * and ConfigInt and Plug read values from the settings file. The fixture prepares user folders
 * inside its XDG sandbox and talks to VirtualBoard through the control socket in the sandbox's
 * runtime folder. Tests start the programs themselves and use these helpers to wait for the
 * effects.
 */
#pragma once

// BoardAgent as a real program on an X11 display, with VirtualBoard as its keyboard: a settings
// tree of the test's own and the line commands of the keyboard's control socket.
#include "ChildProcess.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/system/PrivateProfile.h"
#include "settings/UserFolder.h"
#include "tests/support/XdgSandbox.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

template <typename Condition>
bool WaitUntil(Condition condition, int timeout_ms = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // The condition is checked before the deadline on every pass, so it runs at least once even
    // with a zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline int32_t ConfigInt(std::u16string_view section, std::u16string_view key) {
    // Returns -1 when the settings file holds no such value.
    return platform::profile::read_int(settings::ConfigFilePath(), section, key, -1);
}

inline int32_t Plug() {
    return ConfigInt(u"Setting", u"Plug");
}

class AgentE2eFixture : public testing::Test {
protected:
    AgentE2eFixture() {
        settings::PrepareUserFolders();
        control_path_ = (sandbox_.runtime_dir() / "board.ctl").string();
    }

    // Sends one line command to VirtualBoard and answers its reply.
    std::string Board(const std::string& command) {
        namespace sock = platform::devchannel::unix_socket;
        const int fd = sock::connect_to(control_path_);
        if (fd < 0) {
            return {};
        }
        const std::string line = command + "\n";
        sock::send_all(fd, {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
        std::string reply;
        uint8_t buffer[65536];
        // Reads until a newline arrives, 5 s pass without data, or the socket ends or fails. An
        // empty reply means no connection could be made.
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

    XdgSandbox sandbox_;
    // Declared after sandbox_, so it initializes from a sandbox that already exists.
    const std::filesystem::path root_ = sandbox_.root();
    std::string control_path_;
};
