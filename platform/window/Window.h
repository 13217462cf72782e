#pragma once

#include "platform/gfx/Region.h"
#include "platform/window/Geometry.h"
#include "platform/window/Message.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class MessageQueue;
class WindowModule;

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
    // What a person knows a top-level window by in task bars and window lists; the title stays
    // the name programs find the window by. Empty: the desktop names it after the suite.
    const std::u16string& caption() const { return caption_; }
    void set_caption(std::u16string_view caption);
    const Rect& rect() const { return rect_; }
    // Moves or resizes the window; sends the move and size messages for what changed.
    void set_rect(const Rect& rect);
    bool visible() const { return visible_; }
    void show(bool visible);
    bool enabled() const { return enabled_; }
    void enable(bool enabled);
    // Puts the window above its siblings.
    void bring_to_top();

    // What a top-level window is to the desktop's window manager, read when it is shown. A
    // pop-up (a tool tip, a menu, a drag picture) is shown without being activated, takes no
    // task-bar entry and is never managed; one with an owner closes when its owner loses the
    // focus. A dialog or a utility panel belongs to its owner's top-level window: it stays
    // above it, on its desktop, and is minimised with it; a modal dialog keeps the owner
    // behind it.
    enum class Kind { normal, dialog, utility, popup };
    Kind kind() const { return kind_; }
    WindowHandle owner() const { return owner_; }
    bool modal() const { return modal_kind_; }
    void set_kind(Kind kind, WindowHandle owner = {}, bool modal = false);
    bool popup() const { return kind_ == Kind::popup; }
    void set_popup(bool popup) { set_kind(popup ? Kind::popup : Kind::normal); }

    // The module the window belongs to: the one set on it, else its nearest ancestor's; nullptr
    // when none is set. The module must outlive the windows it is set on.
    WindowModule* module() const;
    void set_module(WindowModule* module) { module_ = module; }

    // The control identifier the window names itself by in notifications to its parent.
    int id() const { return id_; }
    void set_id(int id) { id_ = id; }
    // The window's shape in its own coordinates; without one it is its whole rectangle. Only
    // the part inside the shape is painted, hit by the mouse and, for a top-level window, shown.
    const std::optional<Region>& region() const { return region_; }
    void set_region(std::optional<Region> region);
    // A layered top-level window shows nothing where its frame has the key colour.
    const std::optional<Color>& color_key() const { return color_key_; }
    void set_color_key(std::optional<Color> key);
    // The window's own rectangle at 0,0, and where it lies on the screen.
    Rect client_rect() const { return Rect::from_size(rect_.size()); }
    Rect screen_rect() const;
    Point to_client(Point screen) const { return screen - screen_rect().top_left(); }
    // Visible and enabled together with all its ancestors.
    bool shown_in_tree() const;
    bool enabled_in_tree() const;

    // Marks the window (or an area of it, in its own coordinates) to be painted again: its
    // top-level window gets a paint message and repaints what is marked.
    void invalidate();
    void invalidate(const Rect& area);
    // Paints what is marked in the window's top-level window now.
    void update();
    // Draws the window; the canvas has its origin at the window's top-left corner and is
    // clipped to what is visible of it. Children draw afterwards, over it.
    virtual void paint(Canvas& canvas);
    // The colour the window is filled with before it paints; nullopt lets its parent show
    // through. Top-level windows are filled with the face colour by default.
    virtual std::optional<Color> background() const;
    // Whether the window has the keyboard focus.
    bool has_focus() const;
    // Whether a click gives the window the keyboard focus.
    virtual bool accepts_focus() const { return false; }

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
    void invalidate_in_parent(const Rect& rect);

    WindowHandle handle_;
    std::shared_ptr<MessageQueue> queue_;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    std::u16string title_;
    std::u16string caption_;
    Rect rect_;
    bool visible_ = false;
    bool enabled_ = true;
    int id_ = 0;
    WindowModule* module_ = nullptr;
    Kind kind_ = Kind::normal;
    WindowHandle owner_;
    bool modal_kind_ = false;
    std::optional<Region> region_;
    std::optional<Color> color_key_;
    bool destroyed_ = false;
    bool quit_on_destroy_ = false;
    std::optional<ModalState> modal_;
};

} // namespace platform
