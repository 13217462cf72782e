#pragma once

namespace platform {

class Window;

// Told about the life of windows, on the window's own thread. The desktop layer uses it to give
// top-level windows their outside identity and the display layer to show them.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // After the window received its create message and joined its parent.
    virtual void window_created(Window&) {}
    // Before the window leaves the registry; its children are already gone.
    virtual void window_destroyed(Window&) {}
    // Its title or its caption changed.
    virtual void window_title_changed(Window&) {}
    virtual void window_visibility_changed(Window&) {}
    virtual void window_rect_changed(Window&) {}
    virtual void window_region_changed(Window&) {}
};

// Observers are called in the order they were added. The caller keeps an observer alive until
// it removes it.
void add_window_observer(WindowObserver* observer);
void remove_window_observer(WindowObserver* observer);

} // namespace platform
