#include "platform/window/Button.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

bool Button::make(Window* parent, int id, std::u16string_view caption, const Rect& rect) {
    set_id(id);
    return create(parent, caption, rect, true);
}

Button::State Button::state() const {
    return {pressed_, hovered_, has_focus(), enabled_in_tree()};
}

void Button::paint(Canvas& canvas) {
    draw(canvas, state());
}

void Button::draw(Canvas& canvas, const State& state) {
    const Rect all = client_rect();
    const Color face = state.pressed ? look::kPressed : state.hovered ? look::kHover : look::kFace;
    canvas.fill(all, face);
    canvas.frame(all, state.focused ? look::kSelection : look::kEdge);
    const Rect text = state.pressed ? all.translated(1, 1) : all;
    canvas.draw_text(title(), text.inflated(-3, 0), look::kFont,
                     state.enabled ? look::kText : look::kGreyText, {TextAlign::center, true});
}

LResult Button::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    if (on_mouse(message, lparam) || on_space_bar(message, wparam)) {
        return 0;
    }
    return Window::window_proc(message, wparam, lparam);
}

bool Button::on_mouse(uint32_t message, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
    case msg::left_button_double_click:
        press();
        return true;
    case msg::mouse_move:
        // With the mouse captured, moves arrive from anywhere: hover means over the button.
        set_hovered(client_rect().contains(point_of(lparam)));
        track(point_of(lparam));
        return true;
    case msg::mouse_leave:
        set_hovered(false);
        return true;
    case msg::left_button_up:
        if (tracking_) {
            finish(client_rect().contains(point_of(lparam)));
        }
        return true;
    case msg::capture_changed:
        if (tracking_ && static_cast<uint64_t>(lparam) != handle().value) {
            tracking_ = false;
            set_pressed(false);
        }
        return true;
    default:
        return false;
    }
}

// The space bar presses the focused button and clicks it when released.
bool Button::on_space_bar(uint32_t message, WParam key) {
    if (key != vk::space || tracking_ || (message != msg::key_down && message != msg::key_up)) {
        return false;
    }
    const bool click = message == msg::key_up && pressed_;
    set_pressed(message == msg::key_down);
    if (click) {
        notify::send(*this, notify::clicked);
    }
    return true;
}

void Button::press() {
    tracking_ = true;
    input::set_capture(this);
    set_pressed(true);
}

void Button::track(Point point) {
    if (tracking_) {
        set_pressed(client_rect().contains(point));
    }
}

void Button::finish(bool click) {
    tracking_ = false;
    set_pressed(false);
    input::release_capture();
    if (click) {
        notify::send(*this, notify::clicked);
    }
}

void Button::set_hovered(bool hovered) {
    if (hovered_ != hovered) {
        hovered_ = hovered;
        invalidate();
    }
}

void Button::set_pressed(bool pressed) {
    if (pressed_ != pressed) {
        pressed_ = pressed;
        invalidate();
    }
}

} // namespace platform
