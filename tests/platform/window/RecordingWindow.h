#pragma once

#include "platform/window/Window.h"

#include <string>
#include <vector>

// A window that writes every message it handles into a log shared with other windows, so a
// test can check the order across windows.
struct Entry {
    std::string window;
    uint32_t message = 0;
    platform::WParam wparam = 0;
    platform::LParam lparam = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

class RecordingWindow : public platform::Window {
public:
    RecordingWindow(std::string name, std::vector<Entry>& log)
        : name_(std::move(name)), log_(log) {}

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        log_.push_back(Entry{name_, message, wparam, lparam});
        if (message == answer_to) {
            return answer;
        }
        return Window::window_proc(message, wparam, lparam);
    }

    uint32_t answer_to = 0xFFFFFFFF;
    platform::LResult answer = 0;

private:
    std::string name_;
    std::vector<Entry>& log_;
};
