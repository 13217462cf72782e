#pragma once

#include "platform/window/Window.h"

namespace platform {

// A push button. Pressing the left button (or the space bar while it has the focus) presses
// it; releasing over it clicks it, which tells the parent with a command message (code
// notify::clicked). While the button is held it keeps the mouse, so dragging off it and back
// shows the press coming and going and releasing elsewhere clicks nothing. Subclasses draw
// their own face by overriding draw().
class Button : public Window {
public:
    struct State {
        bool pressed = false;
        bool hovered = false;
        bool focused = false;
        bool enabled = true;
    };

    bool make(Window* parent, int id, std::u16string_view caption, const Rect& rect);
    State state() const;

    // Draws the face for the state; the default is a plain framed button with its caption.
    virtual void draw(Canvas& canvas, const State& state);
    void paint(Canvas& canvas) override;
    bool accepts_focus() const override { return true; }
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    void press();
    void track(Point point);
    void finish(bool click);
    void set_pressed(bool pressed);

    bool tracking_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focused_ = false;
};

} // namespace platform
