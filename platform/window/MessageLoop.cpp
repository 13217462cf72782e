/*
 * Runs the calling thread's message loops. loop_until takes messages from the thread's
 * MessageQueue, waits when the queue is empty, and stops on a quit message that has no window.
 * Every other message goes through handle(). Each nested run_message_loop_until pushes a LoopFrame
 * onto a thread-local stack. While that frame is innermost, messages for other windows that match
 * their hold rule are kept in it and posted again when it ends. A message is dispatched only when
 * none of its target window, that window's ancestors on this thread, or the thread hook consumes
 * it.
 */
#include "platform/window/MessageLoop.h"

#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

#include <unordered_map>
#include <vector>

namespace platform {
namespace {

thread_local PreTranslateHook t_hook;
thread_local std::unordered_map<WindowHandle, HoldRule> t_hold_rules;

// One running loop of the thread and the messages held back while it is the innermost one.
class LoopFrame {
public:
    explicit LoopFrame(WindowHandle owner) : owner_(owner) { t_frames.push_back(this); }
    ~LoopFrame() {
        // The frame is popped before reposting, so the frame below it decides whether these
        // messages are held again when they are taken.
        t_frames.pop_back();
        const auto queue = MessageQueue::current();
        for (const Message& message : held_) {
            // post appends, so held messages come after anything queued meanwhile, but they keep
            // their own order.
            queue->post(message);
        }
    }
    LoopFrame(const LoopFrame&) = delete;
    LoopFrame& operator=(const LoopFrame&) = delete;

    // True when the innermost loop keeps the message back until it ends.
    static bool hold(const Message& message) {
        // An empty stack means only run_message_loop is running, and it makes no frame, so nothing
        // is held; messages for the loop's own window always pass.
        if (t_frames.empty() || t_frames.back()->owner_ == message.window) {
            return false;
        }
        const auto rule = t_hold_rules.find(message.window);
        if (rule == t_hold_rules.end() || !rule->second(message.message)) {
            return false;
        }
        t_frames.back()->held_.push_back(message);
        return true;
    }

private:
    static thread_local std::vector<LoopFrame*> t_frames;

    WindowHandle owner_;
    std::vector<Message> held_;
};

thread_local std::vector<LoopFrame*> LoopFrame::t_frames;

// Pre-translation and dispatch, unless the innermost loop holds the message back.
void handle(const Message& message) {
    if (!LoopFrame::hold(message)) {
        translate_and_dispatch(message);
    }
}

bool pre_translate(const Message& message) {
    // A handle of a window not on this thread finds nothing, so only the thread hook sees such a
    // message.
    for (Window* window = WindowRegistry::instance().find_on_this_thread(message.window); window;
         window = window->parent()) {
        if (window->pre_translate_message(message)) {
            return true;
        }
    }
    // The hook is asked last, and only when no window consumed the message.
    return t_hook && t_hook(message);
}

std::optional<int> loop_until(const std::function<bool()>& done) {
    const auto queue = MessageQueue::current();
    while (!done()) {
        const auto message = queue->take();
        if (!message) {
            // A call run by take() may have finished what the loop waits for.
            if (!done()) {
                queue->wait();
            }
            continue;
        }
        // A quit carrying a window handle is dispatched like any other message. take() has already
        // cleared the pending quit, so the returned code is all that is left of it.
        if (message->message == msg::quit && !message->window) {
            return static_cast<int>(message->wparam);
        }
        handle(*message);
    }
    // nullopt means done() ended the loop rather than a quit request.
    return std::nullopt;
}

} // namespace

void set_pre_translate_hook(PreTranslateHook hook) {
    t_hook = std::move(hook);
}

void hold_during_other_loops(WindowHandle window, HoldRule rule) {
    if (rule) {
        // A later rule for the same window replaces the earlier one.
        t_hold_rules[window] = std::move(rule);
    } else {
        t_hold_rules.erase(window);
    }
}

void post_quit_message(int exit_code) {
    MessageQueue::current()->post_quit(exit_code);
}

std::function<void()> quit_request(int exit_code) {
    // The closure keeps the queue it captured alive, so a call from any thread reaches the thread
    // that made the request.
    return [queue = MessageQueue::current(), exit_code] { queue->post_quit(exit_code); };
}

void translate_and_dispatch(const Message& message) {
    if (!pre_translate(message)) {
        dispatch_message(message);
    }
}

std::optional<int> run_message_loop_until(const std::function<bool()>& done,
                                          WindowHandle loop_window) {
    // The frame lives exactly as long as the loop; its destructor reposts whatever it held.
    const LoopFrame frame(loop_window);
    return loop_until(done);
}

int run_message_loop() {
    // The thread's own loop holds nothing back: it is no loop nested below a window's code.
    return loop_until([] { return false; }).value_or(0);
}

bool pump_messages() {
    const auto queue = MessageQueue::current();
    // take() also runs calls from other threads and hands out due timers, so emptying it covers
    // those as well.
    while (const auto message = queue->take()) {
        if (message->message == msg::quit && !message->window) {
            // Posted messages come out before the quit, so everything posted earlier has been
            // handled. Re-posting the quit keeps it pending for the outer loop.
            queue->post_quit(static_cast<int>(message->wparam));
            return false;
        }
        handle(*message);
    }
    return true;
}

} // namespace platform
