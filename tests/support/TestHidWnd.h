#pragma once

#include "agent/HidWnd.h"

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
};
