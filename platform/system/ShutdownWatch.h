#pragma once

#include <functional>
#include <thread>

// What ends a program from outside its windows: SIGTERM, SIGINT and SIGHUP (log-out, a service
// manager, a terminal) and the loss of the X display. Each becomes one call of the program's own
// end request on a thread of the watch, so that the program ends through its normal shutdown
// path on its main thread; nothing but a byte written to a pipe happens in a signal handler.
namespace platform {

class ShutdownWatch {
public:
    enum class Cause { signal, display_lost };
    using Handler = std::function<void(Cause)>;

    // Takes over the three signals and calls end_request once, at the first cause (also for a
    // display lost before the watch started). One watch per process.
    explicit ShutdownWatch(Handler end_request);
    // Gives the signals back their default meaning.
    ~ShutdownWatch();
    ShutdownWatch(const ShutdownWatch&) = delete;
    ShutdownWatch& operator=(const ShutdownWatch&) = delete;

    // Any thread: the display connection broke. Async-signal-safe.
    static void display_lost();

private:
    void run();

    Handler end_request_;
    std::thread thread_;
};

} // namespace platform
