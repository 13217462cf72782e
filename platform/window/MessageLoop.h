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
// early. Nested loops (modal windows) use it, naming the window whose loop it is.
std::optional<int> run_message_loop_until(const std::function<bool()>& done,
                                          WindowHandle loop_window = {});

// Which of a window's messages wait while a loop runs that is not the window's own.
using HoldRule = std::function<bool(uint32_t message)>;
// Holds back the messages the rule picks for the window while the innermost running loop of the
// thread belongs to another window or to none (a modal dialog, a message box, a wait), and posts
// them again, in their order, when that loop ends. A host whose messages would unload the code
// that runs such a loop names them here, so that every loop, present and future, keeps them
// out. Outside any loop nothing is held. One rule per window; an empty rule removes it.
void hold_during_other_loops(WindowHandle window, HoldRule rule);

// Pre-translation (target window, its ancestors, the thread hook) and dispatch of one message.
void translate_and_dispatch(const Message& message);

} // namespace platform
