/*
 * Keeps this thread's input state in one thread-local record: capture, hover, focus, the active
 * window, the top-level stacking order, the last press and the modifier keys. It turns display
 * events into posted window messages. A mouse event passes through drag handling, then hit testing
 * from the top-level stack down through the children, then capture, double-click classification
 * and activation before it is posted. Key and character events go to the focus or, failing that,
 * to the active window. Focus, capture and activation changes are sent at once to the windows
 * involved, and window_going() drops any state that names a leaving window.
 */
#include "platform/window/Input.h"

#include "platform/base/Clock.h"
#include "platform/window/Dispatch.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/DragDrop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::input {
namespace {

struct LastPress {
    WindowHandle window;
    Point screen;
    uint64_t time_ms = 0;
};

// Windows are held by handle and found through the registry on each use; find() answers nullptr
// for an empty handle.
struct State {
    WindowHandle capture;
    WindowHandle hover;
    WindowHandle focus;
    WindowHandle active;
    // Top-level windows from the bottom to the top.
    std::vector<WindowHandle> stack;
    LastPress last_press;
    bool shift = false;
    bool control = false;
    Point pointer;
};

thread_local State t_state;

Window* find(WindowHandle handle) {
    return handle ? WindowRegistry::instance().find_on_this_thread(handle) : nullptr;
}

bool is_within(const Window* window, const Window& ancestor) {
    for (; window; window = window->parent()) {
        if (window == &ancestor) {
            return true;
        }
    }
    return false;
}

// The optional region is in the window's own coordinates, so the point is moved by the window's
// top-left before the test.
bool holds(const Window& window, Point point) {
    return window.rect().contains(point) &&
           (!window.region() || window.region()->contains(point - window.rect().top_left()));
}

// Top-level windows of this thread from the top down: raised ones first, the rest in the
// reverse order of their creation.
std::vector<Window*> top_levels_from_top() {
    std::vector<Window*> order;
    for (auto it = t_state.stack.rbegin(); it != t_state.stack.rend(); ++it) {
        if (Window* window = find(*it)) {
            order.push_back(window);
        }
    }
    // Top-level windows that were never raised are appended after the stack, taken from the
    // registry snapshot in reverse, each only once.
    const auto all = WindowRegistry::instance().snapshot();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Window* window = it->parent ? nullptr : find(it->handle);
        if (window && std::find(order.begin(), order.end(), window) == order.end()) {
            order.push_back(window);
        }
    }
    return order;
}

void update_hover(Window* under) {
    const WindowHandle now = under ? under->handle() : WindowHandle{};
    if (now == t_state.hover) {
        return;
    }
    // Only the window that was left gets a message; the newly hovered one is not told here.
    const WindowHandle old = std::exchange(t_state.hover, now);
    post_message(old, msg::mouse_leave);
}

bool is_press(uint32_t message) {
    return message == msg::left_button_down || message == msg::right_button_down ||
           message == msg::middle_button_down;
}

// A left press soon after one on the same window, close to it, is a double click.
uint32_t classify_press(uint32_t message, Window& target, Point screen) {
    if (message != msg::left_button_down) {
        return message;
    }
    const uint64_t now = current_clock().now_ms();
    const LastPress last = t_state.last_press;
    // Example: a press at (100, 50) and another 300 ms later at (103, 48) on the same window make
    // a double click, since both offsets are within 4 and the gap is within 500 ms.
    const bool double_click = last.window == target.handle() &&
                              now - last.time_ms <= kDoubleClickMs &&
                              std::abs(screen.x - last.screen.x) <= kDoubleClickDistance &&
                              std::abs(screen.y - last.screen.y) <= kDoubleClickDistance;
    // After a double click the last press is reset, so a third quick press starts a new pair
    // instead of giving another double click.
    t_state.last_press = double_click ? LastPress{} : LastPress{target.handle(), screen, now};
    return double_click ? msg::left_button_double_click : message;
}

// Any press activates and raises the target's top-level window; only a window that accepts focus
// takes the keyboard focus.
void on_press(Window& target) {
    activate(*target.top_level());
    if (target.accepts_focus()) {
        set_focus(&target);
    }
}

Window* keyboard_target() {
    Window* window = find(t_state.focus);
    if (window && window->shown_in_tree() && window->enabled_in_tree()) {
        return window;
    }
    return find(t_state.active);
}

} // namespace

Window* hit_test(Window& window, Point point) {
    const auto& children = window.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Window& child = **it;
        if (child.visible() && holds(child, point)) {
            // Children are tried from the last to the first, so the last one added is topmost; the
            // point is moved into the child's coordinates before descending.
            return child.enabled() ? hit_test(child, point - child.rect().top_left()) : &window;
        }
    }
    return &window;
}

Window* window_at(Point screen) {
    for (Window* top : top_levels_from_top()) {
        if (top->visible() && holds(*top, screen)) {
            return top->enabled() ? hit_test(*top, screen - top->rect().top_left()) : nullptr;
        }
    }
    return nullptr;
}

void set_capture(Window* window) {
    const WindowHandle now = window ? window->handle() : WindowHandle{};
    if (now == t_state.capture) {
        return;
    }
    Window* old = find(std::exchange(t_state.capture, now));
    if (old) {
        // The losing window hears of it before any sink call. The sink is told false only when the
        // capture ends altogether, and true for every new capturing window.
        old->send(msg::capture_changed, 0, static_cast<LParam>(now.value));
    }
    if (DisplaySink* sink = display_sink()) {
        if (old && !window) {
            sink->capture_changed(*old->top_level(), false);
        }
        if (window) {
            sink->capture_changed(*window->top_level(), true);
        }
    }
}

void release_capture() {
    set_capture(nullptr);
}

Window* capture() {
    return find(t_state.capture);
}

void set_focus(Window* window) {
    const WindowHandle now = window ? window->handle() : WindowHandle{};
    if (now == t_state.focus) {
        return;
    }
    const WindowHandle old = std::exchange(t_state.focus, now);
    // Both windows repaint: controls show whether they have the focus.
    if (Window* losing = find(old)) {
        losing->invalidate();
        losing->send(msg::kill_focus, static_cast<WParam>(now.value));
    }
    // The losing window's kill-focus handler may move the focus again; then the window asked for
    // here is neither repainted nor told.
    if (window && t_state.focus == now) {
        window->invalidate();
        window->send(msg::set_focus, static_cast<WParam>(old.value));
    }
}

Window* focus() {
    return find(t_state.focus);
}

void activate(Window& top_level) {
    raise(top_level);
    if (t_state.active == top_level.handle()) {
        return;
    }
    const WindowHandle old = std::exchange(t_state.active, top_level.handle());
    if (Window* previous = find(old)) {
        // wparam 0 tells the previous window it lost activation, and 1 tells the new one it gained
        // it; each lparam names the other window.
        previous->send(msg::activate, 0, static_cast<LParam>(top_level.handle().value));
    }
    top_level.send(msg::activate, 1, static_cast<LParam>(old.value));
}

Window* active_window() {
    return find(t_state.active);
}

void raise(Window& top_level) {
    std::erase(t_state.stack, top_level.handle());
    t_state.stack.push_back(top_level.handle());
}

void mouse_event(uint32_t message, Point screen, WParam keys, int wheel_delta, Window* top_level) {
    t_state.pointer = screen;
    if (drag::pointer_event(message, screen)) {
        return;
    }
    Window* under = nullptr;
    // When the display names a visible top-level window that holds the point, only that window is
    // searched; otherwise the whole stack is.
    if (!top_level || !top_level->visible() || !holds(*top_level, screen)) {
        under = window_at(screen);
    } else if (top_level->enabled()) {
        // A disabled window (behind its modal dialog) takes no input, as in window_at().
        under = hit_test(*top_level, screen - top_level->rect().top_left());
    }
    update_hover(under);
    // A capturing window takes the message even when nothing lies under the pointer.
    Window* target = capture() ? capture() : under;
    if (!target) {
        return;
    }
    if (is_press(message)) {
        message = classify_press(message, *target, screen);
        on_press(*target);
    }
    if (message == msg::mouse_wheel) {
        // The wheel keeps screen coordinates and carries the delta in the high word of wparam;
        // other messages get client coordinates.
        target->post(message, keys | pack_wparam(0, wheel_delta), pack_point(screen));
        return;
    }
    target->post(message, keys, pack_point(target->to_client(screen)));
}

void pointer_left() {
    update_hover(nullptr);
}

static void track_modifiers(uint32_t message, uint32_t virtual_key) {
    const bool down = message == msg::key_down || message == msg::system_key_down;
    if (virtual_key == vk::shift || virtual_key == vk::left_shift ||
        virtual_key == vk::right_shift) {
        t_state.shift = down;
    } else if (virtual_key == vk::control || virtual_key == vk::left_control ||
               virtual_key == vk::right_control) {
        t_state.control = down;
    }
}

bool shift_held() {
    return t_state.shift;
}

bool control_held() {
    return t_state.control;
}

Point pointer() {
    return t_state.pointer;
}

void key_event(uint32_t message, uint32_t virtual_key) {
    // Modifiers are tracked before the drag check, so Shift and Control stay right across a drag
    // that swallows keys.
    track_modifiers(message, virtual_key);
    if (drag_active()) {
        if (message == msg::key_down && virtual_key == vk::escape) {
            drag::cancel();
        }
        return;
    }
    if (Window* target = keyboard_target()) {
        target->post(message, virtual_key, 1);
    }
}

void character_event(char16_t character) {
    if (Window* target = keyboard_target(); target && !drag_active()) {
        target->post(msg::character, character, 1);
    }
}

void begin_caption_drag(Window& window, Point screen) {
    release_capture();
    if (DisplaySink* sink = display_sink()) {
        sink->begin_move(*window.top_level(), screen);
    }
}

// Hover and focus are cleared without mouse-leave or kill-focus messages; only the capture is
// released through set_capture, which tells the window.
void window_going(Window& window) {
    if (is_within(capture(), window)) {
        release_capture();
    }
    if (is_within(find(t_state.hover), window)) {
        t_state.hover = {};
    }
    if (is_within(focus(), window)) {
        t_state.focus = {};
    }
    if (t_state.active == window.handle()) {
        t_state.active = {};
    }
    // Only top-level windows are on the stack.
    if (!window.parent()) {
        std::erase(t_state.stack, window.handle());
    }
}

} // namespace platform::input
