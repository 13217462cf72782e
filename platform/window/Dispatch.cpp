/*
 * Routes messages by window handle. Posts go to the owning thread's queue, or to the installed
 * remote poster for handles carrying the remote bit. Sends run the window procedure on the owner
 * thread, either directly or with the caller waiting. The poster sits in a mutex-guarded slot that
 * lives as long as the process.
 */
#include "platform/window/Dispatch.h"

#include "platform/base/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"

#include <mutex>

namespace platform {
namespace {

// The poster belongs to the desktop backend, which a program may destroy during its exit, after
// this file's statics would be gone; so the slot is never destroyed.
struct RemoteSlot {
    std::mutex mutex;
    RemotePoster poster;
};
RemoteSlot& remote_slot() {
    static RemoteSlot& slot = *new RemoteSlot;
    return slot;
}

bool post_remote(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    RemotePoster poster;
    {
        RemoteSlot& slot = remote_slot();
        std::lock_guard lock(slot.mutex);
        // The poster is copied under the lock and called outside it, so a poster that takes long,
        // or that replaces itself, does not hold the mutex.
        poster = slot.poster;
    }
    return poster && poster(window, message, wparam, lparam);
}

} // namespace

void set_remote_poster(RemotePoster poster) {
    RemoteSlot& slot = remote_slot();
    std::lock_guard lock(slot.mutex);
    slot.poster = std::move(poster);
}

bool post_message(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    if (is_remote(window)) {
        return post_remote(window, message, wparam, lparam);
    }
    const auto queue = WindowRegistry::instance().queue_of(window);
    // Each posted message is stamped with the tick count at the time of posting.
    return queue &&
           queue->post(Message{window, message, wparam, lparam, current_clock().tick_count(), {}});
}

LResult send_message(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    const auto queue = WindowRegistry::instance().queue_of(window);
    if (!queue) {
        return 0;
    }
    const auto call = [=] {
        // The lookup happens inside the call, on the thread that runs it, because
        // find_on_this_thread only sees windows of the calling thread.
        Window* target = WindowRegistry::instance().find_on_this_thread(window);
        return target ? target->window_proc(message, wparam, lparam) : 0;
    };
    if (queue->is_current()) {
        return call();
    }
    LResult result = 0;
    // Capturing result by reference works because the caller waits until the owner thread has run
    // the call.
    queue->run_on_owner([&] { result = call(); });
    return result;
}

LResult dispatch_message(const Message& message) {
    Window* target = WindowRegistry::instance().find_on_this_thread(message.window);
    return target ? target->window_proc(message.message, message.wparam, message.lparam) : 0;
}

} // namespace platform
