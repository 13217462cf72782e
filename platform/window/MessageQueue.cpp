/*
 * Holds one thread's queue behind a single mutex: posted messages, a quit flag, calls from other
 * threads as packaged tasks, and a TimerList. Other threads add work under the lock and then
 * notify the condition variable. On the owning thread, take() first runs the pending calls, then
 * answers posted messages in order, then the quit, then one due timer. wait() sleeps through the
 * process clock until ready_locked() holds, bounded by the next timer's due time. close() runs
 * when the owning thread ends; it marks the queue closed and drops its messages and calls.
 */
#include "platform/window/MessageQueue.h"

#include "platform/base/Clock.h"
#include "platform/window/MessageNumbers.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Closes the thread's queue when the thread ends, so that waiting senders are released and
// later posts are dropped.
struct QueueOfThread {
    // Shared ownership lets quit_request closures and other threads keep the queue after its
    // thread has ended; the destructor closes it so they stop waiting on it.
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    ~QueueOfThread() { queue->close(); }
};

} // namespace

MessageQueue::MessageQueue() : owner_(std::this_thread::get_id()) {}

std::shared_ptr<MessageQueue> MessageQueue::current() {
    // Made on the thread's first call and destroyed when the thread exits, which closes the queue.
    thread_local QueueOfThread of_thread;
    return of_thread.queue;
}

Message MessageQueue::make(WindowHandle window, uint32_t message, WParam wparam,
                           LParam lparam) const {
    return Message{window, message, wparam, lparam, current_clock().tick_count(), {}};
}

bool MessageQueue::post(const Message& message) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return false;
        }
        posted_.push_back(message);
    }
    condition_.notify_all();
    return true;
}

// A flag rather than a message: several requests before the next take() become one quit that
// carries the last exit code.
void MessageQueue::post_quit(int exit_code) {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        quit_code_ = exit_code;
    }
    condition_.notify_all();
}

bool MessageQueue::run_on_owner(std::function<void()> call) {
    // The future becomes ready when the task runs, or with a broken promise when the task is
    // destroyed unrun.
    std::packaged_task<void()> task(std::move(call));
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return false;
        }
        calls_.push_back(std::move(task));
    }
    condition_.notify_all();
    done.wait();
    try {
        // An exception thrown by the call itself is rethrown here to the caller; only the broken
        // promise is turned into false.
        done.get();
        return true;
    } catch (const std::future_error&) {
        return false; // the queue closed before the call ran
    }
}

bool MessageQueue::post_call(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return false;
        }
        // No future is kept, so nothing waits for this call or sees how it ends.
        calls_.emplace_back(std::move(call));
    }
    condition_.notify_all();
    return true;
}

void MessageQueue::run_calls() {
    for (;;) {
        // Each task is popped under the lock but run without it, so a call may post or queue more
        // calls. Calls queued while others run are run in the same pass.
        std::packaged_task<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (calls_.empty()) {
                return;
            }
            task = std::move(calls_.front());
            calls_.pop_front();
        }
        task();
    }
}

std::optional<Message> MessageQueue::take() {
    // Calls run before any message is answered, on every take.
    run_calls();
    std::lock_guard lock(mutex_);
    if (!posted_.empty()) {
        Message message = posted_.front();
        posted_.pop_front();
        return message;
    }
    if (quit_) {
        // The flag is cleared so that one request yields exactly one quit message.
        quit_ = false;
        return make({}, msg::quit, static_cast<WParam>(quit_code_), 0);
    }
    // A timer is answered only when no posted message and no quit is pending.
    if (const auto due = timers_.take_due(current_clock().now_ms())) {
        return make(due->window, msg::timer, due->id, 0);
    }
    return std::nullopt;
}

bool MessageQueue::ready_locked() const {
    const auto due = timers_.next_due();
    // A closed queue counts as ready, so a wait on it returns at once.
    return !posted_.empty() || !calls_.empty() || quit_ || closed_ ||
           (due && *due <= current_clock().now_ms());
}

void MessageQueue::wait() {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return ready_locked(); };
    if (ready()) {
        return;
    }
    const auto due = timers_.next_due();
    if (!due) {
        condition_.wait(lock, ready);
        return;
    }
    const uint64_t now = current_clock().now_ms();
    // A due time already past gives 0; for example, due 1500 and now 1200 gives a 300 ms wait.
    const uint64_t span = *due > now ? *due - now : 0;
    current_clock().wait_for(
        condition_, lock,
        static_cast<uint32_t>(std::min<uint64_t>(span, std::numeric_limits<uint32_t>::max())),
        ready);
}

void MessageQueue::set_timer(WindowHandle window, uintptr_t id, uint32_t period_ms) {
    {
        std::lock_guard lock(mutex_);
        timers_.set(window, id, period_ms, current_clock().now_ms());
    }
    // The wake lets a waiting owner recompute its deadline to include the new timer.
    condition_.notify_all();
}

bool MessageQueue::kill_timer(WindowHandle window, uintptr_t id) {
    std::lock_guard lock(mutex_);
    return timers_.kill(window, id);
}

void MessageQueue::kill_timers(WindowHandle window) {
    std::lock_guard lock(mutex_);
    timers_.kill_all(window);
}

void MessageQueue::close() {
    // The calls are swapped out so that they are destroyed after the lock is released; timers and
    // a pending quit are kept.
    std::deque<std::packaged_task<void()>> abandoned;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        posted_.clear();
        abandoned.swap(calls_);
    }
    condition_.notify_all();
    // Destroying the tasks unrun releases their senders with a broken promise.
}

} // namespace platform
