#pragma once

#include "platform/inputhook/HookEvents.h"
#include "platform/inputhook/KeyboardMap.h"

#include <atomic>
#include <thread>

using Display = struct _XDisplay;
union _XEvent;

// The hook's event source on X11: a thread with a display connection of its own that reads the
// raw key and button events of the whole screen (XInput 2, on the root window) and hands each
// transition to the hook's deliveries. Raw events come whichever window has the focus, and the
// events themselves still reach their windows. The keyboard map follows layout changes.
namespace platform {

class XInputListener {
public:
    explicit XInputListener(HookEvents& events) : events_(events) {}
    ~XInputListener();
    XInputListener(const XInputListener&) = delete;
    XInputListener& operator=(const XInputListener&) = delete;

    // Connects and starts the thread; false without a display or without XInput 2.
    bool start();
    // Ends the thread and closes its connection.
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    bool select_events();
    void select_layout_changes();
    void run();
    void handle(_XEvent& event);
    void handle_raw(int type, uint32_t detail);
    void reload_layout();

    HookEvents& events_;
    Display* display_ = nullptr;
    std::atomic<bool> lost_ = false;
    int xinput_opcode_ = 0;
    int xkb_event_base_ = 0;
    int wake_fd_ = -1;
    KeyboardMap map_ = KeyboardMap::us();
    std::thread thread_;
};

} // namespace platform
