#pragma once

#include "platform/window/Message.h"

#include <functional>

// Posting and sending by handle. A handle whose window is gone is safe: the post or send is
// skipped.
namespace platform {

// Queues the message for the window; safe from any thread. False when the window is gone.
// Handles of windows in other programs go to the handler the desktop layer installed.
bool post_message(WindowHandle window, uint32_t message, WParam wparam = 0, LParam lparam = 0);
// Calls the window procedure and answers its result (0 when the window is gone). On the
// window's own thread the call is direct; from another thread it runs on the window's thread at
// its next look at the queue while the caller waits.
LResult send_message(WindowHandle window, uint32_t message, WParam wparam = 0, LParam lparam = 0);
// Hands a message taken from the queue to its window's procedure; skipped when the window is
// gone or lives on another thread.
LResult dispatch_message(const Message& message);

// The bit that marks a handle of a window in another program.
inline constexpr uint64_t kRemoteHandleBit = uint64_t{1} << 63;
inline bool is_remote(WindowHandle window) {
    return (window.value & kRemoteHandleBit) != 0;
}
// Installed by the desktop layer: posts to a window in another program (nullptr removes it).
using RemotePoster = std::function<bool(WindowHandle, uint32_t, WParam, LParam)>;
void set_remote_poster(RemotePoster poster);

} // namespace platform
