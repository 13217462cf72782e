#pragma once

#include "platform/base/Clock.h"
#include "platform/window/MessageLoop.h"
#include "settings/Defaults.h"
#include "settings/UserFolder.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/VirtualBoardBackend.h"
#include "tests/support/XdgSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The agent and the virtual keyboard in one process, on a manual clock, with the settings,
// registry and lock files in a folder of the test's own.
class AgentFixture : public testing::Test {
protected:
    AgentFixture() : profile_(std::make_unique<tagPROFILE_DATA>()) {
        settings::ResetProfileData(*profile_);
        // The plug-in makes the profile folders at its start.
        settings::PrepareUserFolders();
        hub_.create(nullptr, suite::kHubTitle, {});
        page_.create(&hub_, suite::kSettingsPageTitle, {});
        tray_.create(nullptr, suite::kTrayTitle, {});
        wait_dialog_.create(nullptr, suite::kWaitDialogTitle, {});
        tool_.create(nullptr, u"ManageProfile", {});
    }
    ~AgentFixture() override { agent_.reset(); }

    TestHidWnd& StartAgent() {
        agent_ = std::make_unique<TestHidWnd>();
        EXPECT_TRUE(agent_->CreateAgentWindow());
        platform::pump_messages();
        return *agent_;
    }

    // Gives key index the function code in the profile the test writes.
    tagBUTTON_INFO& Assign(int index, int32_t code) {
        tagBUTTON_INFO& key = profile_->keys[index];
        key.kind = KeyKind::function;
        key.functionCode = code;
        return key;
    }

    static void ClearAll(std::initializer_list<PeerWindow*> windows) {
        for (PeerWindow* window : windows) {
            window->received.clear();
        }
    }

    platform::ManualClock clock_{1000, 50};
    ScopedClock clock_guard_{clock_};
    virtualboard::VirtualKeyboard keyboard_{0x0021};
    VirtualBoardBackend* backend_ = new VirtualBoardBackend(keyboard_);
    XdgSandbox sandbox_;
    ScopedChannel channel_{std::unique_ptr<VirtualBoardBackend>(backend_)};
    const std::filesystem::path root_ = sandbox_.root();
    PeerWindow hub_, page_, tray_, wait_dialog_, tool_;
    std::unique_ptr<TestHidWnd> agent_;
    // A profile for the test to fill and write.
    std::unique_ptr<tagPROFILE_DATA> profile_;
};
