#pragma once

#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"

#include <functional>
#include <utility>

// Runs the user's part while a dialog's modal loop is running: the step is posted before the
// loop starts and runs from inside it, where it can play input through the headless display.
class ModalScript : public platform::Window {
public:
    ModalScript() { create(nullptr, u"script", {}, false); }
    void then(std::function<void()> step) {
        step_ = std::move(step);
        post(platform::msg::user);
    }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == platform::msg::user && step_) {
            std::exchange(step_, {})();
        }
        return Window::window_proc(message, wparam, lparam);
    }

private:
    std::function<void()> step_;
};
