#pragma once

#include "platform/window/Window.h"
#include "suite/Messages.h"
#include "tests/support/RecordedMessage.h"

#include <cstdint>
#include <vector>

// A window that keeps every key and mouse-button message the input hook posts to it, in order.
class HookReceiver : public platform::Window {
public:
    using Got = RecordedMessage;

    HookReceiver() { create(nullptr, u"hook receiver", {}, false); }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == suite::kMsgHookKey || message == suite::kMsgHookMouseButton) {
            got.push_back({message, wparam, lparam});
        }
        return Window::window_proc(message, wparam, lparam);
    }

    std::vector<Got> got;
};
