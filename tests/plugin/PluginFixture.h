#pragma once

// The settings page with the agent and the virtual keyboard in one process, on a manual clock
// and a headless display: a window titled as the hub holds the page, the plug-in reads the
// generated description files of the build's staged plug-in folder.
#include "platform/base/Clock.h"
#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/PageInfoDlg.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/VirtualBoardBackend.h"
#include "tests/support/XdgSandbox.h"
#include "ui/skin/WarningLayout.h"

#include <gtest/gtest.h>
#include <memory>

// Answers a modal dialog from inside its loop: once armed it looks for the window every second
// of the clock and posts a key-down to it when it shows.
class DialogAnswer : public platform::Window {
public:
    explicit DialogAnswer(std::u16string_view title) : title_(title) {
        create(nullptr, u"answer", {}, false);
    }
    void Arm(uint32_t key) {
        key_ = key;
        set_timer(1, 1000);
    }
    int answered = 0;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == platform::msg::timer) {
            if (const platform::WindowHandle dialog = platform::desktop::find_window(title_)) {
                ++answered;
                kill_timer(1);
                platform::desktop::post(dialog, platform::msg::key_down, key_);
            }
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }

private:
    std::u16string title_;
    uint32_t key_ = 0;
};

class PluginFixture : public testing::Test {
protected:
    PluginFixture() {
        // The plug-in makes the profile folders at its start.
        settings::PrepareUserFolders();
        hub_.create(nullptr, suite::kHubTitle, platform::Rect::from_size({1000, 640}), true);
        tray_.create(nullptr, suite::kTrayTitle, {});
        app_.SetModuleFolder(platform::path::from_native(HALVRA_STAGE_PLUGIN));
    }
    ~PluginFixture() override {
        app_.UnIntialPageInfo();
        agent_.reset();
    }

    CPageInfoDlg& OpenPage() {
        app_.InitialPageInfo(&hub_);
        platform::pump_messages();
        return *app_.Page();
    }
    // The real agent window with the virtual keyboard behind it.
    void StartAgent() {
        ASSERT_TRUE(StartTestAgent(agent_));
        keyboard_.clear_log();
    }
    // Presses a page button as the user does.
    void Click(PageButton which) {
        const platform::Rect rect = app_.Page()->Button(which).screen_rect();
        display_.click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        platform::pump_messages();
    }
    static std::unique_ptr<tagPROFILE_DATA> ReadProfileFile(std::u16string_view name) {
        auto profile = std::make_unique<tagPROFILE_DATA>();
        settings::ResetProfileData(*profile);
        settings::ReadProfile(name, *profile);
        return profile;
    }
    bool KeyboardGotUpload() const {
        for (const std::string& line : keyboard_.received_log()) {
            if (line.rfind("data", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    platform::ManualClock clock_{1000, 50};
    ScopedClock clock_guard_{clock_};
    platform::HeadlessDisplay display_;
    virtualboard::VirtualKeyboard keyboard_{0x0021};
    VirtualBoardBackend* backend_ = new VirtualBoardBackend(keyboard_);
    XdgSandbox sandbox_;
    ScopedChannel channel_{std::unique_ptr<VirtualBoardBackend>(backend_)};
    PeerWindow hub_;
    PeerWindow tray_;
    CBoardSettingApp app_;
    std::unique_ptr<TestHidWnd> agent_;
    DialogAnswer warning_answer_{kWarningWindowTitle};
};
