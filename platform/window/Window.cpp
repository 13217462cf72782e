/*
 * Implements the window tree's lifecycle and state changes. create registers the window with the
 * calling thread's queue, joins its parent and sends the create message. destroy tears down in a
 * fixed order: children, timers, the destroy message, observers, then the registry. Each setter
 * stores the new state, then, only while the window is alive, marks areas to repaint, sends the
 * matching message and notifies observers. Repainting always goes to the top-level window's
 * painting state, in that window's coordinates. run_modal nests a message loop on the window.
 */
#include "platform/window/Window.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Dispatch.h"
#include "platform/window/DragDrop.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ObserverList.h"
#include "platform/window/Painting.h"
#include "platform/window/Params.h"
#include "platform/window/WindowRegistry.h"

#include <algorithm>

namespace platform {
namespace {

// The hit-test code of a window's caption in the non-client button messages.
constexpr WParam kCaptionArea = 2;
// The face colour top-level windows are filled with by default.
constexpr Color kFaceColor = rgb(240, 240, 240);

} // namespace

// destroy returns at once when not alive, so a window never created or already destroyed costs
// nothing here. Virtual calls from this point reach Window's own window_proc, not a subclass's.
Window::~Window() {
    destroy();
}

bool Window::create(Window* parent, std::u16string_view title, const Rect& rect, bool visible) {
    // destroy leaves handle_ set, so a window once destroyed can never be created again either.
    if (handle_) {
        return false;
    }
    // The calling thread's queue ties the window to that thread: its timers and posted messages go
    // there.
    queue_ = MessageQueue::current();
    title_ = title;
    rect_ = rect;
    visible_ = visible;
    handle_ = WindowRegistry::instance().add(*this, queue_,
                                             parent ? parent->handle() : WindowHandle{}, title_);
    // Joining before the create message lets the procedure already see its parent. push_back puts
    // the new window topmost among its siblings.
    join_parent(parent);
    if (window_proc(msg::create, 0, 0) == -1) {
        destroy();
        return false;
    }
    notify_observers([this](WindowObserver& observer) { observer.window_created(*this); });
    if (visible_) {
        invalidate();
    }
    // The create handler or an observer may already have destroyed the window, so the answer is
    // alive() rather than true.
    return alive();
}

WindowModule* Window::module() const {
    for (const Window* window = this; window; window = window->parent_) {
        if (window->module_) {
            return window->module_;
        }
    }
    return nullptr;
}

void Window::destroy() {
    if (!alive()) {
        return;
    }
    // Set first so alive() is false for the rest of the teardown. A destroy re-entered from a
    // handler returns at once, and invalidate and set_timer become no-ops.
    destroyed_ = true;
    input::window_going(*this);
    revoke_drop_target(*this);
    if (visible_) {
        invalidate_in_parent(rect_);
    }
    // Children go first, so each child's destroy message precedes this window's.
    destroy_children();
    queue_->kill_timers(handle_);
    window_proc(msg::destroy, 0, 0);
    notify_observers([this](WindowObserver& observer) { observer.window_destroyed(*this); });
    leave_parent();
    if (!parent_) {
        // Painting state is kept only for top-level windows, since invalidate always routes to
        // top_level().
        painting::forget(*this);
    }
    WindowRegistry::instance().remove(handle_);
    if (quit_on_destroy_) {
        queue_->post_quit(0);
    }
}

void Window::destroy_children() {
    // Each child's destroy calls leave_parent, which erases it from this vector, so the loop
    // shrinks the vector until it is empty. back() is the topmost child.
    while (!children_.empty()) {
        children_.back()->destroy();
    }
}

void Window::join_parent(Window* parent) {
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
}

void Window::leave_parent() {
    if (parent_) {
        std::erase(parent_->children_, this);
    }
}

Window* Window::top_level() {
    Window* window = this;
    while (window->parent_) {
        window = window->parent_;
    }
    return window;
}

void Window::set_title(std::u16string_view title) {
    if (title_ == title) {
        return;
    }
    title_ = title;
    if (alive()) {
        WindowRegistry::instance().set_title(handle_, title_);
        invalidate();
        notify_observers(
            [this](WindowObserver& observer) { observer.window_title_changed(*this); });
    }
}

void Window::set_caption(std::u16string_view caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = caption;
    if (alive()) {
        notify_observers(
            [this](WindowObserver& observer) { observer.window_title_changed(*this); });
    }
}

void Window::set_rect(const Rect& rect) {
    const Rect old = rect_;
    rect_ = rect;
    if (!alive() || old == rect) {
        return;
    }
    if (old.left != rect.left || old.top != rect.top) {
        // A move from (10,10) to (20,10) at the same size sends only the move message, with 20 and
        // 10 packed into lparam.
        window_proc(msg::move, 0, pack_words(rect.left, rect.top));
    }
    if (old.width() != rect.width() || old.height() != rect.height()) {
        window_proc(msg::size, 0, pack_words(rect.width(), rect.height()));
    }
    // A moved child must clear its old spot in the parent. A moved top-level window keeps its
    // content, so it repaints only when its size changes; invalidate_in_parent does nothing
    // without a parent.
    if (visible_ && (parent_ || old.size() != rect.size())) {
        invalidate_in_parent(old);
        invalidate();
    }
    notify_observers([this](WindowObserver& observer) { observer.window_rect_changed(*this); });
}

void Window::show(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    if (alive()) {
        if (!visible) {
            input::window_going(*this);
        } else if (!parent_) {
            input::raise(*this);
        }
        // When hiding, the window's own invalidate is dropped because shown_in_tree() is already
        // false. The parent's invalidate then repaints the uncovered area.
        invalidate_in_parent(rect_);
        invalidate();
        window_proc(msg::show_window, visible ? 1 : 0, 0);
        notify_observers(
            [this](WindowObserver& observer) { observer.window_visibility_changed(*this); });
    }
}

void Window::set_kind(Kind kind, WindowHandle owner, bool modal) {
    // Only stored: no message and no observer notice, so a change takes effect the next time the
    // window is shown.
    kind_ = kind;
    owner_ = owner;
    modal_kind_ = modal;
}

void Window::enable(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (alive()) {
        if (!enabled) {
            input::window_going(*this);
        }
        invalidate();
        window_proc(msg::enable, enabled ? 1 : 0, 0);
    }
}

void Window::set_region(std::optional<Region> region) {
    region_ = std::move(region);
    if (!alive()) {
        return;
    }
    invalidate_in_parent(rect_);
    invalidate();
    notify_observers([this](WindowObserver& observer) { observer.window_region_changed(*this); });
}

void Window::set_color_key(std::optional<Color> key) {
    color_key_ = key;
    if (alive()) {
        invalidate();
        notify_observers(
            [this](WindowObserver& observer) { observer.window_region_changed(*this); });
    }
}

Rect Window::screen_rect() const {
    Rect rect = rect_;
    for (const Window* parent = parent_; parent; parent = parent->parent_) {
        // A child at (5,5) inside a top-level window at (100,50) lies at (105,55) on the screen.
        rect = rect.translated(parent->rect_.top_left());
    }
    return rect;
}

bool Window::shown_in_tree() const {
    for (const Window* window = this; window; window = window->parent_) {
        if (!window->visible_) {
            return false;
        }
    }
    return true;
}

bool Window::enabled_in_tree() const {
    for (const Window* window = this; window; window = window->parent_) {
        if (!window->enabled_) {
            return false;
        }
    }
    return true;
}

void Window::invalidate() {
    invalidate(client_rect());
}

void Window::invalidate(const Rect& area) {
    // Marks on a hidden subtree are dropped, which is why show() invalidates again once the window
    // is visible.
    if (!alive() || !shown_in_tree()) {
        return;
    }
    Window* top = top_level();
    // This turns window coordinates into top-level coordinates. A window at screen (105,55) under
    // a top-level window at (100,50) moves the area (0,0)-(10,10) to (5,5)-(15,15).
    const Rect in_top = area.translated(screen_rect().top_left() - top->rect_.top_left());
    painting::invalidate(*top, in_top);
}

void Window::invalidate_in_parent(const Rect& rect) {
    if (parent_) {
        parent_->invalidate(rect);
    }
}

void Window::update() {
    if (alive()) {
        painting::paint_now(*top_level());
    }
}

void Window::paint(Canvas&) {}

bool Window::has_focus() const {
    return alive() && input::focus() == this;
}

std::optional<Color> Window::background() const {
    return parent_ ? std::nullopt : std::optional<Color>(kFaceColor);
}

void Window::bring_to_top() {
    if (parent_) {
        // The back of children_ is the top of the z-order. A top-level window is left as it is.
        std::erase(parent_->children_, this);
        parent_->children_.push_back(this);
    }
}

void Window::set_timer(uintptr_t id, uint32_t period_ms) {
    if (alive()) {
        queue_->set_timer(handle_, id, period_ms);
    }
}

bool Window::kill_timer(uintptr_t id) {
    return alive() && queue_->kill_timer(handle_, id);
}

LResult Window::send(uint32_t message, WParam wparam, LParam lparam) {
    return send_message(handle_, message, wparam, lparam);
}

bool Window::post(uint32_t message, WParam wparam, LParam lparam) {
    return post_message(handle_, message, wparam, lparam);
}

int Window::run_modal() {
    // The same window cannot nest a second modal loop.
    if (!alive() || modal_) {
        return -1;
    }
    modal_.emplace();
    const auto quit = run_message_loop_until([this] { return modal_->ended || !alive(); }, handle_);
    const int result = modal_->result;
    // Reset before reposting the quit, so in_modal_loop() is already false for the outer loop.
    modal_.reset();
    if (quit) {
        // The outer loop must still see the quit request.
        post_quit_message(*quit);
        return -1;
    }
    return result;
}

void Window::end_modal(int result) {
    // Only the first end_modal of a loop sets the result.
    if (modal_ && !modal_->ended) {
        modal_->ended = true;
        modal_->result = result;
    }
}

bool Window::pre_translate_message(const Message&) {
    return false;
}

LResult Window::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    return default_window_proc(message, wparam, lparam);
}

LResult Window::default_window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::close:
        destroy();
        break;
    case msg::paint:
        if (!parent_) {
            painting::paint_now(*this);
        }
        break;
    case msg::system_command:
        // The low four bits are cleared before comparing, so a restore command with any of them
        // set still matches.
        if ((wparam & 0xFFF0) == msg::restore_command && !parent_) {
            input::activate(*this);
        }
        break;
    case msg::non_client_left_button_down:
        if (wparam == kCaptionArea) {
            input::begin_caption_drag(*this, point_of(lparam));
        }
        break;
    default:
        break;
    }
    return 0;
}

} // namespace platform
