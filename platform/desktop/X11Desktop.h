#pragma once

#include "platform/desktop/ChildDirectory.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/WireMessage.h"
#include "platform/desktop/X11Connection.h"
#include "platform/desktop/X11WindowSearch.h"
#include "platform/window/WindowObserver.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::desktop {

// The programs of one X11 display. Every top-level window of this process becomes an X11
// window that is never mapped here (showing windows is the display layer's business), carrying
// its title in a property of the suite (the name the suite's programs find it by), its caption
// as the names a window manager shows, the process id and a marker property by which the
// suite's programs know each other's windows. Titled child windows are listed in a property of
// their top-level window. Other programs' windows are found through X11WindowSearch, however a
// window manager frames them. Posts to other programs travel as ClientMessages; registered
// message names are kept in a property of the root window. Works with and without a window
// manager.
class X11Desktop final : public DesktopBackend, public WindowObserver {
public:
    static std::unique_ptr<X11Desktop> open(const char* display_name = nullptr);
    ~X11Desktop() override;

    WindowHandle find_window(std::u16string_view title) override;
    WindowHandle find_child(WindowHandle parent, std::u16string_view title) override;
    bool post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) override;
    void broadcast(uint32_t message, WParam wparam, LParam lparam) override;
    bool activate(WindowHandle window) override;
    uint32_t register_message(std::u16string_view name) override;

    // The X11 window of a top-level window of this process, 0 when it has none.
    unsigned long native_window(WindowHandle top_level) const;
    X11Connection& connection() { return *connection_; }

    void window_created(Window& window) override;
    void window_destroyed(Window& window) override;
    void window_title_changed(Window& window) override;

private:
    struct Atoms {
        unsigned long marker, children, post, names, utf8, net_wm_name, net_wm_pid, title,
            net_wm_icon_name;
    };
    struct TopLevel {
        unsigned long native = 0;
        ChildDirectory children;
    };

    explicit X11Desktop(std::unique_ptr<X11Connection> connection);
    void create_native(Window& window);
    void write_names(Display* display, unsigned long native, const Window& window) const;
    void publish_children(Window& top_level, const Window* leaving);
    void on_event(Display* display, union _XEvent& event);
    void deliver(unsigned long native, const wire::Post& post);
    void send(Display* display, unsigned long native, const wire::Words& words) const;
    // The windows of other programs among these.
    std::vector<unsigned long> foreign(std::vector<unsigned long> windows) const;
    bool is_ours(unsigned long native) const;

    std::unique_ptr<X11Connection> connection_;
    Atoms atoms_{};
    std::unique_ptr<X11WindowSearch> search_;
    mutable std::mutex mutex_;
    std::unordered_map<WindowHandle, TopLevel> top_levels_;
    std::unordered_map<unsigned long, WindowHandle> by_native_;
};

} // namespace platform::desktop
