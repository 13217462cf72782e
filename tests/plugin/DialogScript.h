#pragma once

#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"

#include <deque>
#include <functional>

// Plays the user's part while modal dialogs run: the steps run one by one from the message
// loop, each after the one before has returned. A step that opens a modal dialog calls
// next_in_new_window() before the input that opens it: the next step then waits on a timer,
// which only a waiting message loop delivers, until another window is active, and so runs
// inside the dialog's loop.
class DialogScript : public platform::Window {
public:
    DialogScript() { create(nullptr, u"script", {}, false); }
    ~DialogScript() override { destroy(); }

    DialogScript& then(std::function<void()> step) {
        steps_.push_back(std::move(step));
        if (!running_) {
            post_next();
        }
        return *this;
    }
    void next_in_new_window() {
        waiting_on_ = platform::input::active_window();
        set_timer(kWaitTimer, 1);
    }
    bool done() const { return steps_.empty(); }

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == platform::msg::user) {
            pending_ = false;
            RunNext();
            return 0;
        }
        if (message == platform::msg::timer && wparam == kWaitTimer) {
            if (platform::input::active_window() != waiting_on_) {
                kill_timer(kWaitTimer);
                waiting_on_ = nullptr;
                RunNext();
            }
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }

private:
    static constexpr uintptr_t kWaitTimer = 77;

    void post_next() {
        if (!pending_ && waiting_on_ == nullptr && !steps_.empty()) {
            pending_ = post(platform::msg::user);
        }
    }
    void RunNext() {
        if (steps_.empty()) {
            return;
        }
        auto step = std::move(steps_.front());
        steps_.pop_front();
        ++running_;
        step();
        --running_;
        post_next();
    }

    std::deque<std::function<void()>> steps_;
    bool pending_ = false;
    int running_ = 0;
    platform::Window* waiting_on_ = nullptr;
};
