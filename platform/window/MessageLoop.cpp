#include "platform/window/MessageLoop.h"

#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

namespace platform {
namespace {

thread_local PreTranslateHook t_hook;

bool pre_translate(const Message& message) {
    for (Window* window = WindowRegistry::instance().find_on_this_thread(message.window); window;
         window = window->parent()) {
        if (window->pre_translate_message(message)) {
            return true;
        }
    }
    return t_hook && t_hook(message);
}

} // namespace

void set_pre_translate_hook(PreTranslateHook hook) {
    t_hook = std::move(hook);
}

void post_quit_message(int exit_code) {
    MessageQueue::current()->post_quit(exit_code);
}

std::function<void()> quit_request(int exit_code) {
    return [queue = MessageQueue::current(), exit_code] { queue->post_quit(exit_code); };
}

void translate_and_dispatch(const Message& message) {
    if (!pre_translate(message)) {
        dispatch_message(message);
    }
}

std::optional<int> run_message_loop_until(const std::function<bool()>& done) {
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
        if (message->message == msg::quit && !message->window) {
            return static_cast<int>(message->wparam);
        }
        translate_and_dispatch(*message);
    }
    return std::nullopt;
}

int run_message_loop() {
    return run_message_loop_until([] { return false; }).value_or(0);
}

bool pump_messages() {
    const auto queue = MessageQueue::current();
    while (const auto message = queue->take()) {
        if (message->message == msg::quit && !message->window) {
            queue->post_quit(static_cast<int>(message->wparam));
            return false;
        }
        translate_and_dispatch(*message);
    }
    return true;
}

} // namespace platform
