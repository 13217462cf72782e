/*
 * A push button whose window procedure turns mouse and space-bar messages into a pressed look and
 * a click sent to its parent. A mouse press goes through press, track and finish, which hold
 * tracking_ and the mouse capture so the pressed look follows the pointer until release. The
 * space-bar path uses only pressed_ and is ignored while a mouse press is tracked. Every change of
 * pressed_ goes through set_pressed, which repaints only on a real change, and paint hands the
 * combined state to the overridable draw.
 */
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
    return {pressed_, hovered_, focused_, enabled_in_tree()};
}

void Button::paint(Canvas& canvas) {
    draw(canvas, state());
}

void Button::draw(Canvas& canvas, const State& state) {
    const Rect all = client_rect();
    const Color face = state.pressed ? look::kPressed : state.hovered ? look::kHover : look::kFace;
    canvas.fill(all, face);
    canvas.frame(all, state.focused ? look::kSelection : look::kEdge);
    // While pressed, the caption moves one pixel right and down so the face looks pushed in.
    const Rect text = state.pressed ? all.translated(1, 1) : all;
    canvas.draw_text(title(), text.inflated(-3, 0), look::kFont,
                     state.enabled ? look::kText : look::kGreyText, {TextAlign::center, true});
}

LResult Button::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
    case msg::left_button_double_click:
        press();
        return 0;
    case msg::mouse_move:
        if (!hovered_) {
            hovered_ = true;
            invalidate();
        }
        track(point_of(lparam));
        return 0;
    case msg::mouse_leave:
        hovered_ = false;
        invalidate();
        return 0;
    case msg::left_button_up:
        if (tracking_) {
            // Only a release inside the client area clicks; releasing with the pointer outside
            // still ends the press, but sends nothing.
            finish(client_rect().contains(point_of(lparam)));
        }
        return 0;
    case msg::capture_changed:
        // lparam is compared with this button's own handle; when it names another window, the
        // mouse went elsewhere mid-press, so the press is dropped without a click.
        if (tracking_ && static_cast<uint64_t>(lparam) != handle().value) {
            tracking_ = false;
            set_pressed(false);
        }
        return 0;
    case msg::key_down:
        // A space press during a mouse press is ignored, so the two ways of pressing never mix.
        if (wparam == vk::space && !tracking_) {
            set_pressed(true);
        }
        return 0;
    case msg::key_up:
        // Requiring pressed_ means a space release whose press this button never saw clicks
        // nothing.
        if (wparam == vk::space && pressed_ && !tracking_) {
            set_pressed(false);
            notify::send(*this, notify::clicked);
        }
        return 0;
    case msg::set_focus:
    case msg::kill_focus:
        focused_ = message == msg::set_focus;
        invalidate();
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void Button::press() {
    tracking_ = true;
    // The capture keeps mouse_move and left_button_up coming here after the pointer leaves the
    // button, which track and finish rely on.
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
    // tracking_ is cleared before the capture goes, so a capture_changed that reaches the button
    // afterwards finds no press to drop.
    set_pressed(false);
    input::release_capture();
    if (click) {
        notify::send(*this, notify::clicked);
    }
}

void Button::set_pressed(bool pressed) {
    if (pressed_ != pressed) {
        pressed_ = pressed;
        invalidate();
    }
}

} // namespace platform
