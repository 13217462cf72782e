#pragma once

#include "VirtualBoardBackend.h"
#include "agent/HidWnd.h"
#include "agent/Messages.h"
#include "platform/base/Clock.h"
#include "platform/devchannel/Channel.h"
#include "platform/devchannel/DevChannel.h"
#include "platform/window/MessageLoop.h"
#include "settings/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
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
// the foreground program set by the test.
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
};

// The agent and the virtual keyboard in one process, on a manual clock, with the settings,
// registry and lock files in a folder of the test's own.
class AgentFixture : public testing::Test {
protected:
    AgentFixture() {
        root_ = std::filesystem::temp_directory_path() /
                ("agent-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        for (const char* sub : {"config", "etc", "run"}) {
            std::filesystem::create_directories(root_ / sub);
        }
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        platform::set_clock(&clock_);
        std::vector<std::unique_ptr<platform::devchannel::Backend>> backends;
        auto backend = std::make_unique<VirtualBoardBackend>(keyboard_);
        backend_ = backend.get();
        backends.push_back(std::move(backend));
        channel_ = std::make_unique<platform::devchannel::Channel>(std::move(backends));
        platform::devchannel::set_process_channel(channel_.get());
        // The plug-in makes the profile folders at its start.
        settings::PrepareUserFolders();
        hub_.create(nullptr, agent::kHubTitle, {});
        page_.create(&hub_, agent::kSettingsPageTitle, {});
        tray_.create(nullptr, agent::kTrayTitle, {});
        wait_dialog_.create(nullptr, agent::kWaitDialogTitle, {});
        tool_.create(nullptr, u"ManageProfile", {});
    }
    ~AgentFixture() override {
        agent_.reset();
        channel_.reset();
        platform::devchannel::set_process_channel(nullptr);
        platform::set_clock(nullptr);
        std::filesystem::remove_all(root_);
    }

    TestHidWnd& StartAgent() {
        agent_ = std::make_unique<TestHidWnd>();
        EXPECT_TRUE(agent_->Create());
        platform::pump_messages();
        return *agent_;
    }

    static void ClearAll(std::initializer_list<PeerWindow*> windows) {
        for (PeerWindow* window : windows) {
            window->received.clear();
        }
    }

    static inline int counter_ = 0;
    std::filesystem::path root_;
    platform::ManualClock clock_{1000, 50};
    virtualboard::VirtualKeyboard keyboard_{0x0021};
    VirtualBoardBackend* backend_ = nullptr;
    std::unique_ptr<platform::devchannel::Channel> channel_;
    PeerWindow hub_, page_, tray_, wait_dialog_, tool_;
    std::unique_ptr<TestHidWnd> agent_;
};
