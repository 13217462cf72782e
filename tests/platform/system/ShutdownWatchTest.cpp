// The watch turns each of SIGTERM, SIGINT, SIGHUP and a lost display into one end request on its
// own thread; a second cause changes nothing.
#include "platform/system/ShutdownWatch.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Cause = platform::ShutdownWatch::Cause;

struct Requests {
    std::mutex mutex;
    std::vector<Cause> causes;
    std::thread::id thread;

    size_t count() {
        std::lock_guard lock(mutex);
        return causes.size();
    }
    bool wait_for_first() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (count() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return count() == 1;
    }
};

// The lost display comes last: the process remembers it, so every later watch would start with it.
TEST(ShutdownWatch, EachSignalAndALostDisplayAskOnceForTheEndOffTheCallersThread) {
    const std::pair<int, Cause> causes[] = {{SIGTERM, Cause::signal},
                                            {SIGINT, Cause::signal},
                                            {SIGHUP, Cause::signal},
                                            {0, Cause::display_lost}};
    for (const auto& [number, cause] : causes) {
        Requests requests;
        {
            const platform::ShutdownWatch watch([&](Cause asked) {
                std::lock_guard lock(requests.mutex);
                requests.causes.push_back(asked);
                requests.thread = std::this_thread::get_id();
            });
            number != 0 ? std::raise(number) : (platform::ShutdownWatch::display_lost(), 0);
            ASSERT_TRUE(requests.wait_for_first()) << number;
            // A second cause before the program ended is read before the watch stops.
            std::raise(SIGTERM);
        }
        EXPECT_EQ(requests.causes, std::vector<Cause>{cause}) << number;
        EXPECT_NE(requests.thread, std::this_thread::get_id());
    }
}

} // namespace
