#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Message.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MessageQueue;

// A window: a node in a tree (parent, children in z-order from bottom to top), with a title, a
// rectangle in its parent's coordinates (screen coordinates for a top-level window) and
// visible and enabled flags. Its behaviour is the one virtual window_proc; subclasses handle
// the messages they care about and hand the rest to the base for default processing.
//
// A window belongs to the thread that created it and is used on that thread only; other
// threads reach it by posting to its handle. The object is owned by whoever made it: destroy()
// ends the window, and the destructor destroys a window still alive.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window under parent (nullptr for a top-level window) and sends it the create
    // message; a window procedure answering -1 to it refuses the creation. False when refused or
    // already created.
    bool create(Window* parent, std::u16string_view title, const Rect& rect, bool visible = false);
    // Destroys the children (last first), then sends the destroy message to this window. After
    // that the window gets no messages, its timers are gone and its handle is stale.
    void destroy();
    bool alive() const { return handle_.value != 0 && !destroyed_; }

    WindowHandle handle() const { return handle_; }
    Window* parent() const { return parent_; }
    Window* top_level();
    const std::vector<Window*>& children() const { return children_; }

    const std::u16string& title() const { return title_; }
    void set_title(std::u16string_view title);
    const Rect& rect() const { return rect_; }
    // Moves or resizes the window; sends the move and size messages for what changed.
    void set_rect(const Rect& rect);
    bool visible() const { return visible_; }
    void show(bool visible);
    bool enabled() const { return enabled_; }
    void enable(bool enabled);
    // Puts the window above its siblings.
    void bring_to_top();

    // Timers of this window on its thread's queue: the timer message carries the id in wparam.
    void set_timer(uintptr_t id, uint32_t period_ms);
    bool kill_timer(uintptr_t id);

    LResult send(uint32_t message, WParam wparam = 0, LParam lparam = 0);
    bool post(uint32_t message, WParam wparam = 0, LParam lparam = 0);

    // Runs a nested message loop until end_modal() or the window's destruction. Answers the
    // result given to end_modal(), or -1 when the window was destroyed without one or a quit
    // request arrived (which stays queued for the outer loop).
    int run_modal();
    void end_modal(int result);
    bool in_modal_loop() const { return modal_.has_value(); }

    // When set, destroying this window asks its thread's loop to quit (a program's main window).
    void set_quit_on_destroy(bool quit) { quit_on_destroy_ = quit; }

    // Called for each message the loop dispatches to this window or one of its descendants,
    // before it is dispatched; true consumes the message.
    virtual bool pre_translate_message(const Message& message);
    // The window's behaviour. The base answers 0 to everything except close, which destroys.
    virtual LResult window_proc(uint32_t message, WParam wparam, LParam lparam);

protected:
    LResult default_window_proc(uint32_t message, WParam wparam, LParam lparam);

private:
    struct ModalState {
        // A constructor of its own lets std::optional use the type inside the enclosing class.
        ModalState() {}
        bool ended = false;
        int result = -1;
    };

    void join_parent(Window* parent);
    void leave_parent();
    void destroy_children();

    WindowHandle handle_;
    std::shared_ptr<MessageQueue> queue_;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    std::u16string title_;
    Rect rect_;
    bool visible_ = false;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool quit_on_destroy_ = false;
    std::optional<ModalState> modal_;
};

} // namespace platform
