/*
 * A test window that fills its client rectangle with one colour, takes focus only if built
 * focusable, and logs the mouse, key, focus and capture messages it receives. It then passes every
 * message, logged or not, on to the base window procedure. Each logged message adds one entry to
 * got, with the point unpacked from lparam, and one entry to keys with the raw wparam, so the two
 * lists stay the same length and in step. Tests build it with make and then compare got, keys, or
 * the bare message numbers from messages.
 */
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/Window.h"

#include <string>
#include <vector>

// A window filled with one colour that remembers the input messages it got, with the point of
// mouse messages in its own coordinates.
class ColorWindow : public platform::Window {
public:
    struct Got {
        uint32_t message;
        platform::Point point;
        friend bool operator==(const Got&, const Got&) = default;
    };

    explicit ColorWindow(platform::Color color, bool focusable = false)
        : color_(color), focusable_(focusable) {}

    bool make(platform::Window* parent, const platform::Rect& rect) {
        // The title is empty, and the result is whatever create reports.
        return create(parent, u"", rect, true);
    }
    void paint(platform::Canvas& canvas) override { canvas.fill(client_rect(), color_); }
    bool accepts_focus() const override { return focusable_; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (is_input(message)) {
            // The point is unpacked for every logged message, so key and focus entries get
            // whatever lparam held as their point; the tests expect (0, 0) for focus and leave
            // messages.
            got.push_back({message, platform::point_of(lparam)});
            keys.push_back(wparam);
        }
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<uint32_t> messages() const {
        std::vector<uint32_t> list;
        for (const Got& entry : got) {
            list.push_back(entry.message);
        }
        return list;
    }

    std::vector<Got> got;
    std::vector<platform::WParam> keys;

private:
    static bool is_input(uint32_t message) {
        namespace msg = platform::msg;
        // The mouse messages are taken as one numbered block from mouse_move to mouse_wheel, so
        // every message numbered between the two is logged.
        return (message >= msg::mouse_move && message <= msg::mouse_wheel) ||
               message == msg::mouse_leave || message == msg::key_down || message == msg::key_up ||
               message == msg::character || message == msg::set_focus ||
               message == msg::kill_focus || message == msg::capture_changed;
    }

    platform::Color color_;
    bool focusable_;
};
