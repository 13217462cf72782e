#pragma once

#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"
#include "tests/support/RecordedMessage.h"

#include <cstdint>
#include <vector>

// A window standing in for another program's window: it logs what it receives (timers and the
// messages below close excepted) and only records a close request.
class PeerWindow : public platform::Window {
public:
    using Received = RecordedMessage;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message >= platform::msg::close && message != platform::msg::timer) {
            received.push_back({message, wparam, lparam});
        }
        if (message == platform::msg::close) {
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<Received> received;
};
