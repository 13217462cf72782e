#pragma once

#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Surface.h"
#include "platform/display/X11WindowHints.h"
#include "platform/display/X11WindowMove.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/WindowObserver.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {

// Shows the program's top-level windows on the X11 display of the desktop backend, on the X11
// windows that backend made for them: borderless, shaped with XShape by their region and colour
// key, and repainted from their frames. Each window tells the window manager what it is before
// it is mapped (X11WindowHints): pop-ups bypass the manager; the others take part in its
// protocols (a close request is the window's close message, pings are answered here), keep
// their fixed size and their place, and an owned window maps only once its owner has. A modal
// dialog keeps its owner behind it: a click on the owner, its focus or a close request for it
// bring the dialog forward instead; pop-ups with an owner close when the owner loses the focus.
// Mouse, keyboard, enter and leave, focus and moves reach the window layer on each window's own
// thread; the window's place is the one the server reports (after the manager placed it).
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
        // What the manager was told when the window was last shown.
        x11hints::WindowHints hints;
        // Mapped by the program, or to be mapped once its owner is.
        bool mapped = false;
        bool waiting_for_owner = false;
        // The request that last moved or resized the window: older configure events are stale.
        unsigned long asked_serial = 0;
        // Inside a window manager's frame (reparented away from the root window).
        bool framed = false;
    };

    void on_event(Display* display, union _XEvent& event);
    void on_pointer(Display* display, union _XEvent& event, WindowHandle handle);
    void on_key(union _XEvent& event, WindowHandle handle);
    void on_configure(const union _XEvent& event, WindowHandle handle);
    void on_reparent(Display* display, const union _XEvent& event);
    void on_protocol(Display* display, union _XEvent& event, WindowHandle handle);
    void on_focus_in(Display* display, unsigned long native, WindowHandle handle);
    void on_focus_out(const union _XEvent& event);
    void map(Display* display, unsigned long native, const x11hints::WindowHints& hints);
    void map_now(Display* display, unsigned long native);
    void unmap(Display* display, unsigned long native);
    void move_resize(Display* display, unsigned long native, const Rect& rect);
    // The mapped modal dialog that keeps the window behind it, 0 when none.
    unsigned long modal_dialog_of(unsigned long owner) const;
    Window::Kind kind_of(unsigned long native) const;
    bool managed(unsigned long native) const;
    bool bring_modal_dialog_forward(Display* display, unsigned long owner);
    void repaint(Display* display, unsigned long native, const Rect& area);
    void apply_shape(Window& top_level);
    void deliver(WindowHandle handle, std::function<void(Window&)> work);
    std::optional<WindowHandle> handle_of(unsigned long native) const;

    desktop::X11Desktop& desktop_;
    desktop::X11Connection& connection_;
    int handler_id_ = 0;
    mutable std::mutex mutex_;
    std::unordered_map<unsigned long, Shown> shown_;
    // Used on the connection's thread only.
    X11WindowMove move_;
    unsigned long user_time_ = 0;
    unsigned long drag_window_ = 0;
    X11Surface drag_surface_;
};

// Connects the window layer to the X11 display of the installed desktop backend (after
// desktop::use_x11()). False when that backend is not X11.
bool use_x11_display();
// Disconnects it again (before the desktop backend goes).
void close_x11_display();

} // namespace platform
