#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

using Display = struct _XDisplay;
union _XEvent;

namespace platform::desktop {

// One connection to an X11 display, used by one thread of its own: other threads hand it work
// and it reads the events. Xlib then never sees two threads at once, and events arrive while
// the program's window threads sleep in their own queues. When the display goes (log-out, a
// server that ended) the thread stops reading it but keeps running the work it is handed, which
// Xlib then answers with nothing, so the program ends through its own shutdown path; the
// process's ShutdownWatch hears of the loss.
class X11Connection {
public:
    using EventHandler = std::function<void(Display*, _XEvent&)>;

    // Opens the display (nullptr: $DISPLAY); nullptr when it cannot be reached.
    static std::unique_ptr<X11Connection> open(const char* display_name = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // Runs work on the connection's thread and waits for its result.
    template <typename Work>
    auto call(Work work) -> std::invoke_result_t<Work, Display*> {
        using Result = std::invoke_result_t<Work, Display*>;
        if (std::this_thread::get_id() == thread_.get_id()) {
            return work(display_);
        }
        auto task = std::make_shared<std::packaged_task<Result(Display*)>>(std::move(work));
        auto result = task->get_future();
        run([task](Display* display) { (*task)(display); });
        return result.get();
    }
    // Queues work for the connection's thread without waiting.
    void run(std::function<void(Display*)> work);
    // Set before the first event can matter; called on the connection's thread.
    void set_event_handler(EventHandler handler);
    // Further handlers (the display's) see every event after the first one; the id removes it.
    int add_event_handler(EventHandler handler);
    void remove_event_handler(int id);

private:
    explicit X11Connection(Display* display);
    void loop();
    bool run_queued_work();
    void handle_events();

    Display* display_;
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    std::deque<std::function<void(Display*)>> work_;
    bool stopping_ = false;
    std::atomic<bool> lost_ = false;
    EventHandler handler_;
    std::vector<std::pair<int, EventHandler>> more_handlers_;
    int last_handler_id_ = 0;
    std::thread thread_;
};

} // namespace platform::desktop
