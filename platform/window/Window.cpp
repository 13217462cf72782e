#include "platform/window/Window.h"

#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ObserverList.h"
#include "platform/window/WindowRegistry.h"

#include <algorithm>

namespace platform {
namespace {

// The two 16-bit halves of a size or position parameter, as the move and size messages carry it.
LParam pack_words(int32_t low, int32_t high) {
    return static_cast<LParam>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<uint32_t>(low & 0xFFFF));
}

} // namespace

Window::~Window() {
    destroy();
}

bool Window::create(Window* parent, std::u16string_view title, const Rect& rect, bool visible) {
    if (handle_) {
        return false;
    }
    queue_ = MessageQueue::current();
    title_ = title;
    rect_ = rect;
    visible_ = visible;
    handle_ = WindowRegistry::instance().add(*this, queue_,
                                             parent ? parent->handle() : WindowHandle{}, title_);
    join_parent(parent);
    if (window_proc(msg::create, 0, 0) == -1) {
        destroy();
        return false;
    }
    notify_observers([this](WindowObserver& observer) { observer.window_created(*this); });
    return alive();
}

void Window::destroy() {
    if (!alive()) {
        return;
    }
    destroyed_ = true;
    destroy_children();
    queue_->kill_timers(handle_);
    window_proc(msg::destroy, 0, 0);
    notify_observers([this](WindowObserver& observer) { observer.window_destroyed(*this); });
    leave_parent();
    WindowRegistry::instance().remove(handle_);
    if (quit_on_destroy_) {
        queue_->post_quit(0);
    }
}

void Window::destroy_children() {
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
        window_proc(msg::move, 0, pack_words(rect.left, rect.top));
    }
    if (old.width() != rect.width() || old.height() != rect.height()) {
        window_proc(msg::size, 0, pack_words(rect.width(), rect.height()));
    }
    notify_observers([this](WindowObserver& observer) { observer.window_rect_changed(*this); });
}

void Window::show(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    if (alive()) {
        window_proc(msg::show_window, visible ? 1 : 0, 0);
        notify_observers(
            [this](WindowObserver& observer) { observer.window_visibility_changed(*this); });
    }
}

void Window::enable(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (alive()) {
        window_proc(msg::enable, enabled ? 1 : 0, 0);
    }
}

void Window::bring_to_top() {
    if (parent_) {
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
    if (!alive() || modal_) {
        return -1;
    }
    modal_.emplace();
    const auto quit = run_message_loop_until([this] { return modal_->ended || !alive(); });
    const int result = modal_->result;
    modal_.reset();
    if (quit) {
        // The outer loop must still see the quit request.
        post_quit_message(*quit);
        return -1;
    }
    return result;
}

void Window::end_modal(int result) {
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

LResult Window::default_window_proc(uint32_t message, WParam, LParam) {
    if (message == msg::close) {
        destroy();
    }
    return 0;
}

} // namespace platform
