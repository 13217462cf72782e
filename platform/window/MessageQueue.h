#pragma once

#include "platform/window/Message.h"
#include "platform/window/TimerList.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// The message queue of one thread. Any thread may post to it; only its own thread takes
// messages out, runs its timers and waits. Waits go through the process clock, so on a manual
// clock a loop that waits for a timer moves the clock to its expiry instead of sleeping.
class MessageQueue {
public:
    MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // The calling thread's queue, made on first use. It is closed when the thread ends.
    static std::shared_ptr<MessageQueue> current();
    bool is_current() const { return std::this_thread::get_id() == owner_; }

    // Thread-safe. A post to a closed queue is dropped and answers false.
    bool post(const Message& message);
    void post_quit(int exit_code);
    // Runs the call on the queue's thread the next time it looks at the queue and waits for it
    // to finish. False when the queue is closed and the call did not run.
    bool run_on_owner(std::function<void()> call);
    // Runs the call on the queue's thread the next time it looks at the queue, without waiting
    // (input read by another thread reaches its windows this way). False when the queue is closed.
    bool post_call(std::function<void()> call);

    // Owner thread only. The next message to handle: posted messages in order, then a quit
    // request, then a due timer. Calls from other threads run first.
    std::optional<Message> take();
    // Waits until take() has something (forever when nothing is queued and no timer runs).
    void wait();

    void set_timer(WindowHandle window, uintptr_t id, uint32_t period_ms);
    bool kill_timer(WindowHandle window, uintptr_t id);
    void kill_timers(WindowHandle window);

    // Drops what is queued and refuses further posts; pending calls from other threads end.
    void close();

private:
    void run_calls();
    bool ready_locked() const;
    Message make(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) const;

    const std::thread::id owner_;
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::deque<Message> posted_;
    std::deque<std::packaged_task<void()>> calls_;
    TimerList timers_;
    bool quit_ = false;
    int quit_code_ = 0;
    bool closed_ = false;
};

} // namespace platform
