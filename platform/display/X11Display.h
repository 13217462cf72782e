#pragma once

#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Surface.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/WindowObserver.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {

// Shows the program's top-level windows on the X11 display of the desktop backend, on the X11
// windows that backend made for them: borderless (pop-ups bypass the window manager and take
// no task-bar entry), shaped with XShape by their region and colour key, and repainted from
// their frames. Mouse, keyboard, enter and leave, focus and moves reach the window layer on
// each window's own thread. A window dragged by its surface is moved by the window manager
// (_NET_WM_MOVERESIZE) or, without one, by the display itself.
class X11Display final : public DisplaySink, public WindowObserver {
public:
    explicit X11Display(desktop::X11Desktop& desktop);
    ~X11Display() override;
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    void present(Window& top_level, const Bitmap& frame, const Rect& changed) override;
    void begin_move(Window& top_level, Point screen) override;
    void capture_changed(Window& top_level, bool captured) override;
    void show_drag_picture(const Bitmap& picture, Point screen) override;
    void set_icon(Window& top_level, const Bitmap& icon) override;
    void minimize(Window& top_level) override;
    // The size of the default screen.
    std::optional<Rect> work_area() override;
    std::optional<Point> pointer_position() override;

    void window_created(Window& window) override;
    void window_destroyed(Window& window) override;
    void window_visibility_changed(Window& window) override;
    void window_rect_changed(Window& window) override;
    void window_region_changed(Window& window) override;

private:
    struct Shown {
        WindowHandle handle;
        Bitmap frame;
        Rect rect;
        std::shared_ptr<X11Surface> surface;
    };
    struct Move {
        unsigned long native = 0;
        Point grab;
        Rect start;
    };

    void on_event(Display* display, union _XEvent& event);
    void on_pointer(Display* display, union _XEvent& event, WindowHandle handle);
    void on_key(union _XEvent& event, WindowHandle handle);
    void on_configure(Display* display, union _XEvent& event, WindowHandle handle);
    bool follow_move(Display* display, union _XEvent& event);
    void repaint(Display* display, unsigned long native, const Rect& area);
    void apply_shape(Window& top_level);
    void deliver(WindowHandle handle, std::function<void(Window&)> work);
    std::optional<WindowHandle> handle_of(unsigned long native) const;
    bool window_manager_moves(Display* display) const;

    desktop::X11Desktop& desktop_;
    desktop::X11Connection& connection_;
    int handler_id_ = 0;
    mutable std::mutex mutex_;
    std::unordered_map<unsigned long, Shown> shown_;
    std::optional<Move> move_;
    unsigned long drag_window_ = 0;
    X11Surface drag_surface_;
};

// Connects the window layer to the X11 display of the installed desktop backend (after
// desktop::use_x11()). False when that backend is not X11.
bool use_x11_display();
// Disconnects it again (before the desktop backend goes).
void close_x11_display();

} // namespace platform
