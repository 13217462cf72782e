#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"
#include "tests/support/RecordedMessage.h"

#include <vector>

// A dialog-like top-level window that records every message it gets, among them what its skinned
// children send or post to it (commands, forwarded mouse moves, drag notifications).
class ParentWindow : public platform::Window {
public:
    using Got = RecordedMessage;

    bool make(const platform::Rect& rect) { return create(nullptr, u"parent", rect, true); }
    // Shown and made the active window, as the user's dialog would be.
    bool make_active(const platform::Rect& rect) {
        const bool made = make(rect);
        platform::input::activate(*this);
        return made;
    }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        got.push_back({message, wparam, lparam});
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<Got> of(uint32_t message) const {
        std::vector<Got> list;
        for (const Got& entry : got) {
            if (entry.message == message) {
                list.push_back(entry);
            }
        }
        return list;
    }

    std::vector<Got> got;
};
