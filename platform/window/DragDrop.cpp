/*
 * Runs at most one text drag per thread. start_drag fills the thread-local session, and the input
 * layer feeds pointer events through drag::pointer_event. move_to follows the drop target under
 * the pointer, while drop_at and finish end the session. Targets are registered per thread by
 * window handle, and a window without one uses its nearest registered ancestor. The session keeps
 * the target's handle rather than a pointer, so a window destroyed mid-drag is looked up again and
 * found missing.
 */
#include "platform/window/DragDrop.h"

#include "platform/window/DisplaySink.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

#include <optional>
#include <unordered_map>

namespace platform {
namespace {

struct Session {
    std::u16string text;
    Bitmap picture;
    std::function<void(bool)> done;
    // The target window under the pointer and whether it would take the text there.
    WindowHandle over;
    bool accepted = false;
};

struct Found {
    Window* window = nullptr;
    DropTarget* target = nullptr;
};

thread_local std::optional<Session> t_session;
thread_local std::unordered_map<WindowHandle, DropTarget*> t_targets;

Found target_for(Window* window) {
    // The walk goes up through the parents and the first registered window wins; for a child of a
    // registered panel, the panel is returned, and points are converted into the panel's
    // coordinates.
    for (; window; window = window->parent()) {
        if (const auto found = t_targets.find(window->handle()); found != t_targets.end()) {
            return {window, found->second};
        }
    }
    return {};
}

Found target_of(WindowHandle handle) {
    return target_for(handle ? WindowRegistry::instance().find_on_this_thread(handle) : nullptr);
}

void leave_current() {
    // drag_leave reaches the old target only if its window still exists on this thread.
    if (const Found old = target_of(t_session->over); old.target) {
        old.target->drag_leave();
    }
    t_session->over = {};
    t_session->accepted = false;
}

void move_to(Point screen) {
    const Found now = target_for(input::window_at(screen));
    const WindowHandle handle = now.window ? now.window->handle() : WindowHandle{};
    // On moving into another window, the old one gets a leave and the new one an enter; over a
    // window without a target, accepted stays false from leave_current.
    if (handle != t_session->over) {
        leave_current();
        t_session->over = handle;
        if (now.target) {
            t_session->accepted =
                now.target->drag_enter(t_session->text, now.window->to_client(screen));
        }
    } else if (now.target) {
        t_session->accepted = now.target->drag_over(t_session->text, now.window->to_client(screen));
    }
    if (DisplaySink* sink = display_sink()) {
        sink->show_drag_picture(t_session->picture, screen);
    }
}

void finish(bool dropped) {
    // The session is moved out and reset before done runs, so done may start a new drag.
    Session session = std::move(*t_session);
    t_session.reset();
    if (DisplaySink* sink = display_sink()) {
        sink->show_drag_picture(Bitmap(), {});
    }
    if (session.done) {
        session.done(dropped);
    }
}

bool drop_at(Point screen) {
    move_to(screen);
    const Found found = target_of(t_session->over);
    // A refused drop ends with drag_leave for the target, an accepted one with drop.
    if (!found.target || !t_session->accepted) {
        leave_current();
        return false;
    }
    return found.target->drop(t_session->text, found.window->to_client(screen));
}

} // namespace

void register_drop_target(Window& window, DropTarget* target) {
    t_targets[window.handle()] = target;
}

void revoke_drop_target(Window& window) {
    t_targets.erase(window.handle());
}

bool start_drag(Window& source, std::u16string text, Bitmap picture,
                std::function<void(bool dropped)> done) {
    // A second drag on this thread, or one from a window that is no longer alive, is refused.
    if (t_session || !source.alive()) {
        return false;
    }
    input::release_capture();
    t_session = Session{std::move(text), std::move(picture), std::move(done), {}, false};
    return true;
}

bool drag_active() {
    return t_session.has_value();
}

} // namespace platform

namespace platform::drag {

bool pointer_event(uint32_t message, Point screen) {
    if (!t_session) {
        return false;
    }
    // Releasing either button ends the drag with a drop attempt.
    if (message == msg::left_button_up || message == msg::right_button_up) {
        finish(drop_at(screen));
    } else if (message == msg::mouse_move) {
        move_to(screen);
    }
    // While a drag runs, every pointer event is claimed, including ones that neither move nor
    // release.
    return true;
}

void cancel() {
    if (t_session) {
        leave_current();
        finish(false);
    }
}

} // namespace platform::drag
