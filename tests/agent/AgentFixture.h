#pragma once

#include "AgentSandbox.h"
#include "VirtualBoardBackend.h"
#include "agent/Messages.h"
#include "platform/base/Clock.h"
#include "platform/window/MessageLoop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The agent and the virtual keyboard in one process, on a manual clock, with the settings,
// registry and lock files in a folder of the test's own.
class AgentFixture : public testing::Test {
protected:
    AgentFixture() {
        platform::set_clock(&clock_);
        hub_.create(nullptr, agent::kHubTitle, {});
        page_.create(&hub_, agent::kSettingsPageTitle, {});
        tray_.create(nullptr, agent::kTrayTitle, {});
        wait_dialog_.create(nullptr, agent::kWaitDialogTitle, {});
        tool_.create(nullptr, u"ManageProfile", {});
    }
    ~AgentFixture() override {
        agent_.reset();
        platform::set_clock(nullptr);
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

    platform::ManualClock clock_{1000, 50};
    virtualboard::VirtualKeyboard keyboard_{0x0021};
    VirtualBoardBackend* backend_ = new VirtualBoardBackend(keyboard_);
    AgentSandbox sandbox_{"agent-test", std::unique_ptr<VirtualBoardBackend>(backend_)};
    const std::filesystem::path& root_ = sandbox_.root;
    PeerWindow hub_, page_, tray_, wait_dialog_, tool_;
    std::unique_ptr<TestHidWnd> agent_;
};
