#pragma once

#include "platform/window/DisplaySink.h"
#include "platform/window/Window.h"

#include <optional>
#include <string_view>

namespace platform {

// A display without a screen, for tests: top-level windows keep their frames in memory, any of
// them can be looked at or saved as PNG, and the test plays the user with injected mouse and
// keyboard events in screen coordinates. Each event's messages (and the painting they cause)
// are handled before the call returns. It installs itself as the process's display while it
// lives; the window layer's thread is the thread that made it.
class HeadlessDisplay final : public DisplaySink {
public:
    enum class Button { left, right, middle };

    HeadlessDisplay();
    ~HeadlessDisplay() override;
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    void move_mouse(Point screen);
    void press(Point screen, Button button = Button::left);
    void release(Point screen, Button button = Button::left);
    void click(Point screen, Button button = Button::left);
    // Presses at `from`, moves in steps to `to` and releases there.
    void drag(Point from, Point to, int steps = 4);
    void wheel(Point screen, int delta);
    void key_down(uint32_t virtual_key);
    void key_up(uint32_t virtual_key);
    // A key pressed and released.
    void press_key(uint32_t virtual_key);
    // Types the text: one character message for each UTF-16 unit.
    void type(std::u16string_view text);
    Point pointer() const { return pointer_; }

    // What the user sees of the top-level window: its frame after all pending painting, with
    // pixels outside its region transparent.
    Bitmap screenshot(Window& top_level);
    bool save_png(Window& top_level, std::u16string_view path);
    // The drag picture and where its top-left corner is; empty when no drag shows one.
    const Bitmap& drag_picture() const { return drag_picture_; }
    Point drag_picture_at() const { return drag_picture_at_; }

    void present(Window& top_level, const Bitmap& frame, const Rect& changed) override;
    void begin_move(Window& top_level, Point screen) override;
    void capture_changed(Window&, bool) override {}
    void show_drag_picture(const Bitmap& picture, Point screen) override;

private:
    struct Move {
        WindowHandle window;
        Point grab;
        Rect start;
    };

    void mouse(uint32_t message, Point screen, int wheel_delta = 0);
    WParam held_keys() const;
    bool follow_move(uint32_t message, Point screen);

    Point pointer_;
    WParam buttons_ = 0;
    bool shift_ = false;
    bool control_ = false;
    std::optional<Move> move_;
    Bitmap drag_picture_;
    Point drag_picture_at_;
};

} // namespace platform
