#pragma once

#include "platform/window/Message.h"

#include <functional>
#include <optional>

// The message loop of the calling thread.
namespace platform {

// Sees each message the loop dispatches, after the target window and its ancestors had their
// pre-translation; true consumes the message. One hook per thread; an empty one removes it.
using PreTranslateHook = std::function<bool(const Message&)>;
void set_pre_translate_hook(PreTranslateHook hook);

// Asks the thread's loop to end with the exit code once the messages posted before are handled.
void post_quit_message(int exit_code);
// A call that any thread may make later to ask the calling thread's loop to end with the exit
// code, as post_quit_message does (a program's end request from outside its windows).
std::function<void()> quit_request(int exit_code);
// Handles messages until a quit request; answers its exit code.
int run_message_loop();
// Handles every queued message and every due timer without waiting. False when a quit request
// is pending; it stays queued for run_message_loop.
bool pump_messages();
// Runs messages until done() holds; answers the exit code of a quit request that ended it
// early. Nested loops (modal windows) use it.
std::optional<int> run_message_loop_until(const std::function<bool()>& done);

// Pre-translation (target window, its ancestors, the thread hook) and dispatch of one message.
void translate_and_dispatch(const Message& message);

} // namespace platform
