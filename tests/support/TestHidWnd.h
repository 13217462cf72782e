#pragma once

#include "agent/HidWnd.h"
#include "platform/window/MessageLoop.h"

#include <memory>
#include <string>
#include <vector>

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
    const bool created = agent->CreateAgentWindow();
    platform::pump_messages();
    return created;
}
