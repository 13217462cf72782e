/*
 * Connects the window layer's top-level windows to an X server. As a window observer it records
 * each native top-level window in shown_ and turns creation, visibility, rectangle and region
 * changes into requests run on the connection. As the display sink it keeps a copy of each
 * presented frame and draws it through the window's surface. Server events reach on_event through
 * the connection's handler, are matched to a window through shown_, and reach the window on its
 * own thread through deliver(). mutex_ guards shown_, which both sides use, and most requests are
 * made after it is released.
 */
#include "platform/display/X11Display.h"

#include "platform/desktop/Desktop.h"
#include "platform/display/VisibleShape.h"
#include "platform/display/X11KeyMap.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Dispatch.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Params.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// These events are selected on each top-level window in window_created; StructureNotifyMask brings
// the ConfigureNotify and ReparentNotify events that on_configure and on_reparent use.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | StructureNotifyMask;
// One wheel notch is 120: Button4 gives +120 and Button5 gives -120.
constexpr int kWheelNotch = 120;

// The window taking the place the server reported, while it does: the display asks nothing of
// the server for that change (but for the moves of other windows that follow it).
thread_local WindowHandle t_placed_by_server;

struct PointerState {
    // False when the pointer is on another screen; `at` then means nothing.
    bool on_screen = false;
    Point at;
    // The buttons and modifier keys held (Button1Mask, ShiftMask...).
    unsigned int buttons = 0;
};

PointerState query_pointer(Display* display) {
    ::Window root = 0;
    ::Window child = 0;
    int window_x = 0;
    int window_y = 0;
    PointerState state;
    // XQueryPointer returns false when the pointer is on another screen. The child and
    // window-relative coordinates are not used.
    state.on_screen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &state.at.x,
                                    &state.at.y, &window_x, &window_y, &state.buttons) != 0;
    return state;
}

// The _NET_WM_ICON value of a picture: width, height, then straight-alpha ARGB pixels, each in a
// long as Xlib hands 32-bit properties over.
std::vector<unsigned long> icon_property(const Bitmap& icon) {
    // The value starts with the width and height, so a 2x2 icon gives 2 + 4 = 6 longs.
    std::vector<unsigned long> value{static_cast<unsigned long>(icon.width()),
                                     static_cast<unsigned long>(icon.height())};
    value.reserve(2 + icon.pixels().size());
    for (const Pixel pixel : icon.pixels()) {
        const Color color = to_color(pixel);
        const uint32_t argb = (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) |
                              (uint32_t{color.g} << 8) | color.b;
        value.push_back(argb);
    }
    return value;
}

void set_shape(Display* display, ::Window native, const std::optional<Region>& shape) {
    if (!shape) {
        // With no shape, the bounding mask is removed and the whole rectangle is shown.
        XShapeCombineMask(display, native, ShapeBounding, 0, 0, None, ShapeSet);
        return;
    }
    std::vector<XRectangle> rects;
    for (const Rect& rect : shape->rects()) {
        rects.push_back({static_cast<short>(rect.left), static_cast<short>(rect.top),
                         static_cast<unsigned short>(rect.width()),
                         static_cast<unsigned short>(rect.height())});
    }
    // YXBanded tells the server that the rectangles come sorted in y-then-x bands, so the list
    // from shape->rects() has to keep that order.
    XShapeCombineRectangles(display, native, ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, YXBanded);
}

WParam key_flags(unsigned int state) {
    // In X, Button2 is the middle button and Button3 the right one.
    return (state & Button1Mask ? mouse_keys::left : 0) |
           (state & Button3Mask ? mouse_keys::right : 0) |
           (state & Button2Mask ? mouse_keys::middle : 0) |
           (state & ShiftMask ? mouse_keys::shift : 0) |
           (state & ControlMask ? mouse_keys::control : 0);
}

uint32_t button_message(unsigned int button, bool down) {
    switch (button) {
    case Button1:
        return down ? msg::left_button_down : msg::left_button_up;
    case Button2:
        return down ? msg::middle_button_down : msg::middle_button_up;
    case Button3:
        return down ? msg::right_button_down : msg::right_button_up;
    default:
        // Buttons past the third give 0, and on_pointer sends no message for them.
        return 0;
    }
}

// Keeps the display's copy of a frame up to date: the changed area, or all after a resize.
void keep_copy(Bitmap& copy, const Bitmap& frame, const Rect& changed) {
    // After a resize the whole frame is copied. Otherwise only the changed area, clipped to the
    // frame, is copied to the same place: a change from (90,90) to (120,120) on a 100x100 frame
    // copies (90,90) to (100,100).
    if (copy.size() != frame.size()) {
        copy = frame;
        return;
    }
    Canvas(copy).copy(frame, changed.intersected(frame.bounds()), changed.top_left());
}

// The mouse message of a pointer event (0 for none); a wheel turn sets its delta.
uint32_t pointer_message(const XEvent& event, int& wheel) {
    if (event.type != ButtonPress && event.type != ButtonRelease) {
        // Motion and enter events both become a mouse move.
        return msg::mouse_move;
    }
    const unsigned int button = event.xbutton.button;
    if (button == Button4 || button == Button5) {
        wheel = button == Button4 ? kWheelNotch : -kWheelNotch;
        // Only the press of a wheel button counts, so one notch gives one wheel message; its
        // release gives 0.
        return event.type == ButtonPress ? msg::mouse_wheel : 0;
    }
    return button_message(button, event.type == ButtonPress);
}

// The process's display lives to the end of the program, like the desktop backend under it.
X11Display*& installed() {
    // use_x11_display sets this pointer and close_x11_display deletes it.
    static X11Display* display = nullptr;
    return display;
}

} // namespace

X11Display::X11Display(desktop::X11Desktop& desktop)
    : desktop_(desktop), connection_(desktop.connection()) {
    handler_id_ = connection_.add_event_handler(
        [this](Display* display, XEvent& event) { on_event(display, event); });
    add_window_observer(this);
    set_display_sink(this);
}

X11Display::~X11Display() {
    // The sink is cleared only while it is still this display.
    if (display_sink() == this) {
        set_display_sink(nullptr);
    }
    remove_window_observer(this);
    connection_.remove_event_handler(handler_id_);
    // Surfaces and the drag window are released through the connection, and XSync waits until the
    // server has handled those requests.
    connection_.call([this](Display* display) {
        for (auto& [native, shown] : shown_) {
            shown.surface->release(display);
        }
        drag_surface_.release(display);
        if (drag_window_) {
            XDestroyWindow(display, drag_window_);
        }
        XSync(display, False);
    });
}

std::optional<WindowHandle> X11Display::handle_of(unsigned long native) const {
    std::lock_guard lock(mutex_);
    const auto found = shown_.find(native);
    // Native windows that are not in shown_, such as the drag window, give nullopt, and on_event
    // ignores their events.
    return found == shown_.end() ? std::nullopt : std::optional(found->second.handle);
}

void X11Display::window_created(Window& window) {
    const unsigned long native = desktop_.native_window(window.handle());
    // Only top-level windows that have a native window are tracked.
    if (window.parent() || !native) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The entry exists before input is selected, so the window's first events already find it.
        Shown& shown = shown_[native];
        shown.handle = window.handle();
        shown.rect = window.rect();
        shown.surface = std::make_shared<X11Surface>();
    }
    connection_.call([native](Display* display) {
        XSetWindowAttributes attributes{};
        // With no background pixmap the server does not clear exposed areas, so what shows there
        // is left to repaint().
        attributes.background_pixmap = None;
        XChangeWindowAttributes(display, native, CWBackPixmap, &attributes);
        XSelectInput(display, native, kEventMask);
        XSync(display, False);
    });
    // A window that is already visible when created is mapped through the same path as a later
    // show.
    window_visibility_changed(window);
}

void X11Display::minimize(Window& top_level) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    if (!native) {
        return;
    }
    connection_.call([native](Display* display) {
        XIconifyWindow(display, native, DefaultScreen(display));
        XFlush(display);
    });
}

void X11Display::set_icon(Window& top_level, const Bitmap& icon) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    // A zero-width icon sets no property.
    if (!native || icon.width() == 0) {
        return;
    }
    // The property value is built on the caller's thread and moved into the call.
    connection_.call([native, value = icon_property(icon)](Display* display) {
        const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
        XChangeProperty(display, native, property, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()),
                        static_cast<int>(value.size()));
        XFlush(display);
    });
}

std::optional<Rect> X11Display::work_area() {
    return connection_.call([](Display* display) {
        const int screen = DefaultScreen(display);
        // The work area is the whole default screen; no panel space is subtracted.
        return Rect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    });
}

std::optional<Point> X11Display::pointer_position() {
    return connection_.call([](Display* display) -> std::optional<Point> {
        const PointerState state = query_pointer(display);
        return state.on_screen ? std::optional<Point>(state.at) : std::nullopt;
    });
}

void X11Display::window_destroyed(Window& window) {
    std::lock_guard lock(mutex_);
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it->second.handle == window.handle()) {
            // Only the first entry with the handle is removed. It is erased at once, so later
            // events for that native window find nothing, while the move state and surface are
            // released on the connection.
            connection_.run(
                [this, native = it->first, surface = it->second.surface](Display* display) {
                    move_.forget(native);
                    surface->release(display);
                });
            shown_.erase(it);
            return;
        }
    }
}

void X11Display::window_visibility_changed(Window& window) {
    // Child windows count as having no native window, so only top-level windows are mapped or
    // unmapped here.
    const unsigned long native = window.parent() ? 0 : desktop_.native_window(window.handle());
    if (!native) {
        return;
    }
    if (!window.visible()) {
        connection_.run([this, native](Display* display) { unmap(display, native); });
        return;
    }
    // Without an owner the owner's native window is 0. The hints carry kind, owner, modality and
    // the current rectangle.
    const unsigned long owner = window.owner() ? desktop_.native_window(window.owner()) : 0;
    const x11hints::WindowHints hints{window.kind(), owner, window.modal(), window.rect()};
    connection_.run([this, native, hints](Display* display) { map(display, native, hints); });
}

// A utility window waits for its owner to be mapped, so that the manager knows the owner when
// it takes the window in. A dialog over an owner that is not shown stands alone.
void X11Display::map(Display* display, unsigned long native, const x11hints::WindowHints& hints) {
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(native);
        if (found == shown_.end()) {
            return;
        }
        const auto owner = shown_.find(hints.owner);
        // An owner that is not tracked, including 0, counts as shown, so a window without an owner
        // never waits.
        const bool owner_hidden = owner != shown_.end() && !owner->second.mapped;
        Shown& shown = found->second;
        shown.hints = hints;
        // For example, a dialog over a hidden owner loses its owner and is mapped alone, while a
        // utility window over a hidden owner waits in the return below.
        if (owner_hidden && hints.kind != Window::Kind::utility) {
            shown.hints.owner = 0;
        }
        shown.waiting_for_owner = owner_hidden && hints.kind == Window::Kind::utility;
        if (shown.waiting_for_owner) {
            return;
        }
    }
    map_now(display, native);
}

void X11Display::map_now(Display* display, unsigned long native) {
    x11hints::WindowHints hints;
    std::vector<unsigned long> owned;
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(native);
        if (found == shown_.end()) {
            return;
        }
        // The hints take the latest rectangle, since the window may have moved after map()
        // recorded them.
        found->second.hints.rect = found->second.rect;
        found->second.mapped = true;
        // The serial of the next request is recorded, so on_configure drops real configure events
        // older than this placement.
        found->second.asked_serial = NextRequest(display);
        hints = found->second.hints;
        // The time of the latest button or key press seen by on_event goes with the hints.
        hints.user_time = user_time_;
        for (auto& [other, shown] : shown_) {
            // Utility windows waiting for this owner are released here and mapped after it. Each
            // of them in turn releases the windows waiting for it.
            if (shown.waiting_for_owner && shown.hints.owner == native) {
                shown.waiting_for_owner = false;
                owned.push_back(other);
            }
        }
    }
    x11hints::write_hints(display, native, hints);
    XMoveWindow(display, native, hints.rect.left, hints.rect.top);
    XMapRaised(display, native);
    XFlush(display);
    for (const unsigned long other : owned) {
        map_now(display, other);
    }
}

// A managed window is withdrawn, so that the manager forgets it also while it is minimised.
void X11Display::unmap(Display* display, unsigned long native) {
    bool managed = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(native);
        // A window that is neither mapped nor waiting has nothing to undo. A waiting window is
        // cleared here, so its owner's mapping will no longer map it.
        if (found == shown_.end() || (!found->second.mapped && !found->second.waiting_for_owner)) {
            return;
        }
        managed = x11hints::managed(found->second.hints.kind);
        found->second.mapped = found->second.waiting_for_owner = false;
    }
    if (managed) {
        // XWithdrawWindow unmaps the window and also tells the root window, as the ICCCM asks of a
        // withdrawn client.
        XWithdrawWindow(display, native, DefaultScreen(display));
    } else {
        XUnmapWindow(display, native);
    }
    XFlush(display);
}

void X11Display::window_rect_changed(Window& window) {
    const unsigned long native = window.parent() ? 0 : desktop_.native_window(window.handle());
    if (!native) {
        return;
    }
    const Rect rect = window.rect();
    {
        std::lock_guard lock(mutex_);
        auto found = shown_.find(native);
        // on_configure stores the server's rectangle before the window takes it, so the window's
        // own echo of that change normally stops here.
        if (found == shown_.end() || found->second.rect == rect) {
            return;
        }
        // The new rectangle is stored before the request is made, so a later configure event with
        // the same rectangle counts as no change.
        found->second.rect = rect;
    }
    if (window.handle() != t_placed_by_server) {
        connection_.run(
            [this, native, rect](Display* display) { move_resize(display, native, rect); });
    }
}

// A managed window's fixed size and place are told first: the manager holds it to them.
void X11Display::move_resize(Display* display, unsigned long native, const Rect& rect) {
    bool managed = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(native);
        if (found == shown_.end()) {
            return;
        }
        // Size hints are written only for windows that are mapped and managed.
        managed = found->second.mapped && x11hints::managed(found->second.hints.kind);
    }
    if (managed) {
        x11hints::write_size_hints(display, native, rect);
    }
    {
        std::lock_guard lock(mutex_);
        if (const auto found = shown_.find(native); found != shown_.end()) {
            // The serial is taken under a fresh lock, since the entry may have gone while the lock
            // was released for the size hints.
            found->second.asked_serial = NextRequest(display);
        }
    }
    // Zero sizes are raised to 1, because the server refuses a window width or height of 0.
    XMoveResizeWindow(display, native, rect.left, rect.top,
                      static_cast<unsigned>(std::max(rect.width(), 1)),
                      static_cast<unsigned>(std::max(rect.height(), 1)));
    XFlush(display);
}

void X11Display::window_region_changed(Window& window) {
    if (!window.parent()) {
        apply_shape(window);
    }
}

void X11Display::apply_shape(Window& top_level) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    if (!native) {
        return;
    }
    // The shape is worked out on the caller's thread from the frame the window layer holds, and
    // only the result goes to the connection.
    auto shape = visible_shape(top_level, painting::frame_of(top_level));
    connection_.run([native, shape = std::move(shape)](Display* display) {
        set_shape(display, native, shape);
        XFlush(display);
    });
}

void X11Display::present(Window& top_level, const Bitmap& frame, const Rect& changed) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    if (!native) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(native);
        if (found == shown_.end()) {
            return;
        }
        // The frame is copied under the lock, because repaint() on the connection reads the same
        // copy.
        keep_copy(found->second.frame, frame, changed);
    }
    // A colour-keyed window's shape depends on the frame's pixels, so it is worked out again on
    // every present.
    if (top_level.color_key()) {
        apply_shape(top_level);
    }
    connection_.run([this, native, changed](Display* display) {
        repaint(display, native, changed);
        XFlush(display);
    });
}

void X11Display::repaint(Display* display, unsigned long native, const Rect& area) {
    std::lock_guard lock(mutex_);
    const auto found = shown_.find(native);
    if (found != shown_.end()) {
        // The surface draws from the stored copy, so Expose is answered without asking the window
        // to paint.
        found->second.surface->put(display, native, found->second.frame, area);
    }
}

void X11Display::begin_move(Window& top_level, Point screen) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    // A window behind its modal dialog is disabled and never moves.
    if (!native || top_level.popup() || !top_level.enabled()) {
        // Pop-ups are never moved through this display.
        return;
    }
    const Rect start = top_level.rect();
    connection_.run([this, native, screen, start](Display* display) {
        move_.begin(display, native, screen, start);
    });
}

void X11Display::capture_changed(Window& top_level, bool captured) {
    const unsigned long native = desktop_.native_window(top_level.handle());
    if (!native) {
        return;
    }
    connection_.run([native, captured](Display* display) {
        if (captured) {
            // The grab is asynchronous with owner_events False, so every press, release and motion
            // is reported to this window until the ungrab.
            XGrabPointer(display, native, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime);
        } else {
            XUngrabPointer(display, CurrentTime);
        }
        XFlush(display);
    });
}

void X11Display::show_drag_picture(const Bitmap& picture, Point screen) {
    connection_.run([this, picture, screen](Display* display) {
        if (picture.is_empty()) {
            // An empty picture only unmaps the drag window; the window is kept for the next drag.
            if (drag_window_) {
                XUnmapWindow(display, drag_window_);
            }
            XFlush(display);
            return;
        }
        if (!drag_window_) {
            XSetWindowAttributes attributes{};
            // Override-redirect keeps the window manager from framing or placing the drag window.
            attributes.override_redirect = True;
            drag_window_ = XCreateWindow(
                display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(picture.width()),
                static_cast<unsigned>(picture.height()), 0, CopyFromParent, InputOutput,
                CopyFromParent, CWOverrideRedirect, &attributes);
        }
        // The picture sits beside the pointer so that the window under the pointer stays the
        // drop target.
        XMoveResizeWindow(display, drag_window_, screen.x + 8, screen.y + 8,
                          static_cast<unsigned>(picture.width()),
                          static_cast<unsigned>(picture.height()));
        XMapRaised(display, drag_window_);
        // The picture is drawn after the window is mapped and raised.
        drag_surface_.put(display, drag_window_, picture, picture.bounds());
        XFlush(display);
    });
}

void X11Display::deliver(WindowHandle handle, std::function<void(Window&)> work) {
    const auto queue = WindowRegistry::instance().queue_of(handle);
    if (!queue) {
        // A handle with no queue belongs to a window that is gone, and the work is dropped.
        return;
    }
    queue->post_call([handle, work = std::move(work)] {
        // The handle is looked up again on the window's own thread, because the window may have
        // been destroyed before the call runs.
        if (Window* window = WindowRegistry::instance().find_on_this_thread(handle)) {
            work(*window);
        }
    });
}

void X11Display::on_event(Display* display, XEvent& event) {
    // Events for windows that are not in shown_ are ignored.
    const auto handle = handle_of(event.xany.window);
    if (!handle) {
        return;
    }
    // Only button and key presses set the user time that map_now passes on.
    if (event.type == ButtonPress) {
        user_time_ = event.xbutton.time;
    } else if (event.type == KeyPress) {
        user_time_ = event.xkey.time;
    }
    switch (event.type) {
    case Expose:
        repaint(display, event.xexpose.window,
                Rect::from_xywh(event.xexpose.x, event.xexpose.y, event.xexpose.width,
                                event.xexpose.height));
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
        // When the move in progress takes the event, the window does not see it.
        if (!move_.follow(display, event)) {
            on_pointer(display, event, *handle);
        }
        break;
    case KeyPress:
    case KeyRelease:
        on_key(event, *handle);
        break;
    case FocusIn:
        on_focus_in(display, event.xfocus.window, *handle);
        break;
    case FocusOut:
        // The move also sees the loss of focus, whatever it answers, before pop-ups are closed.
        move_.follow(display, event);
        on_focus_out(event);
        break;
    case ConfigureNotify:
        on_configure(event, *handle);
        break;
    case ReparentNotify:
        on_reparent(display, event);
        break;
    case ClientMessage:
        on_protocol(display, event, *handle);
        break;
    default:
        break;
    }
}

// Pointer events are placed by the window's own idea of where it is, so that the window
// layer's coordinates agree with its rectangles whatever frame a window manager added.
void X11Display::on_pointer(Display* display, XEvent& event, WindowHandle handle) {
    if (event.type == LeaveNotify) {
        // Only a normal leave tells the window layer; the crossings caused by grabs and ungrabs do
        // not.
        if (event.xcrossing.mode == NotifyNormal) {
            deliver(handle, [](Window&) { input::pointer_left(); });
        }
        return;
    }
    int wheel = 0;
    const uint32_t message = pointer_message(event, wheel);
    if (message == 0) {
        return;
    }
    if (event.type == ButtonPress) {
        // A press on a window behind its modal dialog brings the dialog forward instead.
        if (bring_modal_dialog_forward(display, event.xbutton.window)) {
            // The press that brought the dialog forward goes no further.
            return;
        }
        // Pop-ups never take the focus: their owner keeps it.
        if (event.xbutton.button == Button1 && managed(event.xbutton.window)) {
            XSetInputFocus(display, event.xbutton.window, RevertToParent, CurrentTime);
        }
    }
    // Motion and crossing events keep x and y at the same place as a button event, so xbutton
    // serves for all three. Crossing events keep their state elsewhere, hence the separate read
    // below.
    const Point local{event.xbutton.x, event.xbutton.y};
    const WParam keys =
        key_flags(event.type == EnterNotify ? event.xcrossing.state : event.xbutton.state);
    deliver(handle, [message, local, keys, wheel](Window& window) {
        // The window's top-left plus the local point gives the screen point: a window at (200,100)
        // and an event at (5,7) give (205,107).
        input::mouse_event(message, window.rect().top_left() + local, keys, wheel, &window);
    });
}

void X11Display::on_focus_in(Display* display, unsigned long native, WindowHandle handle) {
    // Focus that comes to a window behind a modal dialog goes to the dialog, and the window is not
    // activated.
    if (!bring_modal_dialog_forward(display, native)) {
        deliver(handle, [](Window& window) { input::activate(window); });
    }
}

// Focus that leaves for another window (not a grab's passing change) closes the pop-ups the
// window owns, as a menu closes when its program goes to the background.
void X11Display::on_focus_out(const XEvent& event) {
    if (!focus_went_elsewhere(event)) {
        return;
    }
    std::vector<WindowHandle> popups;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [native, shown] : shown_) {
            if (shown.mapped && shown.hints.kind == Window::Kind::popup &&
                shown.hints.owner == event.xfocus.window) {
                popups.push_back(shown.handle);
            }
        }
    }
    for (const WindowHandle popup : popups) {
        post_message(popup, msg::close);
    }
}

// The manager's close of a window is the window's own close message. A window behind its
// modal dialog shows the dialog instead, and a utility window goes only with its owner.
void X11Display::on_protocol(Display* display, XEvent& event, WindowHandle handle) {
    switch (x11hints::protocol_of(display, event)) {
    case x11hints::Protocol::ping:
        // Answered once the window's own thread gets to it, so that the manager sees a window
        // whose thread hangs as not responding.
        deliver(handle, [this, event](Window&) {
            connection_.run([event](Display* connection) {
                x11hints::answer_ping(connection, event);
                XFlush(connection);
            });
        });
        break;
    case x11hints::Protocol::delete_window:
        if (!bring_modal_dialog_forward(display, event.xclient.window) &&
            kind_of(event.xclient.window) != Window::Kind::utility) {
            post_message(handle, msg::close);
        }
        break;
    case x11hints::Protocol::none:
        break;
    }
}

unsigned long X11Display::modal_dialog_of(unsigned long owner) const {
    std::lock_guard lock(mutex_);
    for (const auto& [native, shown] : shown_) {
        // The first mapped modal dialog of the owner is returned, or 0 when there is none.
        if (shown.mapped && shown.hints.modal && shown.hints.owner == owner) {
            return native;
        }
    }
    return 0;
}

bool X11Display::bring_modal_dialog_forward(Display* display, unsigned long owner) {
    const unsigned long dialog = modal_dialog_of(owner);
    if (dialog != 0) {
        x11hints::activate(display, dialog);
    }
    return dialog != 0;
}

Window::Kind X11Display::kind_of(unsigned long native) const {
    std::lock_guard lock(mutex_);
    const auto found = shown_.find(native);
    // Untracked windows count as normal.
    return found == shown_.end() ? Window::Kind::normal : found->second.hints.kind;
}

bool X11Display::managed(unsigned long native) const {
    return x11hints::managed(kind_of(native));
}

void X11Display::on_key(XEvent& event, WindowHandle handle) {
    char ignored[16];
    KeySym keysym = 0;
    // XLookupString is used here only for its keysym; the text it writes is discarded, and the
    // character comes from the keysym.
    XLookupString(&event.xkey, ignored, sizeof ignored, &keysym, nullptr);
    const uint32_t key = x11keys::virtual_key_of(keysym);
    const char16_t character = x11keys::character_of(keysym);
    const bool down = event.type == KeyPress;
    deliver(handle, [key, character, down](Window&) {
        // A key without a virtual key sends no key message, and a character is sent only on the
        // press.
        if (key != 0) {
            input::key_event(down ? msg::key_down : msg::key_up, key);
        }
        if (down && character != 0) {
            input::character_event(character);
        }
    });
}

// The window takes the place the server reports: the root coordinates of a manager's synthetic
// event, or of a real event while the window is the root window's child. Inside a manager's
// frame a real event places the window in the frame only, and the frame may still be on its
// way; the manager reports every move in root coordinates with a synthetic event. Real events
// older than the window's latest move or resize are stale; the one answering it follows.
void X11Display::on_configure(const XEvent& event, WindowHandle handle) {
    const XConfigureEvent& configure = event.xconfigure;
    Rect rect;
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(configure.window);
        if (found == shown_.end() ||
            (!configure.send_event && configure.serial < found->second.asked_serial)) {
            return;
        }
        Shown& shown = found->second;
        const bool on_root = configure.send_event || !shown.framed;
        // A real event inside a frame gives a position relative to the frame, so the known
        // position is kept and only the size is taken.
        const Point at = on_root ? Point{configure.x, configure.y} : shown.rect.top_left();
        rect = Rect::from_xywh(at.x, at.y, configure.width, configure.height);
        if (shown.rect == rect) {
            return;
        }
        shown.rect = rect;
    }
    deliver(handle, [rect](Window& window) {
        // The previous value is saved and restored, so a set_rect that causes another placement
        // inside it does not lose the marker.
        const WindowHandle outer = std::exchange(t_placed_by_server, window.handle());
        window.set_rect(rect);
        t_placed_by_server = outer;
    });
}

void X11Display::on_reparent(Display* display, const XEvent& event) {
    std::lock_guard lock(mutex_);
    if (const auto found = shown_.find(event.xreparent.window); found != shown_.end()) {
        // The window counts as framed whenever its parent is not the root window.
        found->second.framed = event.xreparent.parent != DefaultRootWindow(display);
    }
}

void close_x11_display() {
    // Deleting a null pointer does nothing, so calling this without a display is harmless.
    delete installed();
    installed() = nullptr;
}

bool use_x11_display() {
    // The display is used only when the desktop backend is the X11 one; repeated calls keep the
    // one display already made.
    auto* desktop = dynamic_cast<desktop::X11Desktop*>(&desktop::backend());
    if (!desktop) {
        return false;
    }
    if (!installed()) {
        installed() = new X11Display(*desktop);
    }
    return true;
}

} // namespace platform
