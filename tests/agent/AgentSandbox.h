#pragma once

#include "agent/HidWnd.h"
#include "platform/devchannel/Channel.h"
#include "platform/devchannel/DevChannel.h"
#include "platform/window/MessageLoop.h"
#include "settings/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A window standing in for another program's window: it logs what it receives.
class PeerWindow : public platform::Window {
public:
    struct Received {
        uint32_t message;
        platform::WParam wparam;
        platform::LParam lparam;
        friend bool operator==(const Received&, const Received&) = default;
    };
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message >= 0x10 && message != 0x0113) {
            received.push_back({message, wparam, lparam});
        }
        if (message == 0x10) {
            return 0; // a close request is only recorded
        }
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<Received> received;
};

// The agent window with the desktop's repeat delay, tray start and program starts recorded, and
// the foreground program set by its user: it touches nothing outside the process.
class TestHidWnd : public CHidWnd {
public:
    std::vector<int> repeat_delays;
    int tray_starts = 0;
    std::vector<std::u16string> opened;
    std::u16string foreground;

protected:
    void ApplyRepeatDelay(int level) override { repeat_delays.push_back(level); }
    void StartTrayProgram() override { ++tray_starts; }
    void OpenProgram(const std::u16string& path) override { opened.push_back(path); }
    std::u16string ForegroundProgram() override { return foreground; }
    bool FollowForeground() override { return false; } // the periodic check, on the test clock
};

// Makes the agent window, runs its start-up and handles what that posted; false when the
// window could not be made.
inline bool StartTestAgent(std::unique_ptr<TestHidWnd>& agent) {
    agent = std::make_unique<TestHidWnd>();
    const bool created = agent->Create();
    platform::pump_messages();
    return created;
}

// A keyboard backend behind the process's device channel, and the settings, registry and lock
// files in a folder of their own below the temporary folder.
class AgentSandbox {
public:
    AgentSandbox(const std::string& name, std::unique_ptr<platform::devchannel::Backend> backend) {
        root = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
        for (const char* sub : {"config", "etc", "run"}) {
            std::filesystem::create_directories(root / sub);
        }
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "etc").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        std::vector<std::unique_ptr<platform::devchannel::Backend>> backends;
        backends.push_back(std::move(backend));
        channel = std::make_unique<platform::devchannel::Channel>(std::move(backends));
        platform::devchannel::set_process_channel(channel.get());
        // The plug-in makes the profile folders at its start.
        settings::PrepareUserFolders();
    }
    ~AgentSandbox() {
        channel.reset();
        platform::devchannel::set_process_channel(nullptr);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<platform::devchannel::Channel> channel;

private:
    static inline int count_ = 0;
};
