/*
 * Tests window timers against a ManualClock, so no test waits in real time. The fixture installs
 * the clock, creates a RecordingWindow, and fired() pumps the queue and collects the ids of timer
 * messages from the shared log. The tests cover firing once per period, no catch-up bursts, kill,
 * restart and destroy, ordering across windows, the message loop moving the manual clock while it
 * waits, and the minimum period.
 */
#include "RecordingWindow.h"
#include "platform/base/Clock.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/TimerList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is installed before the window exists and cleared in TearDown after it is
        // destroyed, so no timer outlives the clock it reads.
        set_clock(&clock);
        ASSERT_TRUE(window.create(nullptr, u"timers", Rect{}));
    }
    void TearDown() override {
        window.destroy();
        set_clock(nullptr);
    }
    // The timer ids fired since the last call.
    std::vector<WParam> fired() {
        // Timer messages only arrive through the queue, so pumping comes first. Clearing the log
        // afterwards makes each call report only new firings.
        pump_messages();
        std::vector<WParam> ids;
        for (const Entry& entry : log) {
            if (entry.message == msg::timer) {
                ids.push_back(entry.wparam);
            }
        }
        log.clear();
        return ids;
    }
    // The clock starts at 1000 ms: three 2000 ms periods in TheLoopWaits... end at 7000.
    ManualClock clock{1000, 20};
    std::vector<Entry> log;
    RecordingWindow window{"w", log};
};

} // namespace

TEST_F(TimerTest, FiresOncePerPeriodOfClockTime) {
    window.set_timer(0x1001, 2000);
    clock.advance(1999);
    EXPECT_TRUE(fired().empty());
    clock.advance(1);
    EXPECT_EQ(fired(), std::vector<WParam>{0x1001});
    EXPECT_TRUE(fired().empty()) << "nothing more until the next period";
    clock.advance(2000);
    EXPECT_EQ(fired(), std::vector<WParam>{0x1001});
}

TEST_F(TimerTest, MissedPeriodsAreNotMadeUpInABurst) {
    window.set_timer(1, 2000);
    // 7000 ms covers three periods, yet only one message arrives. The next period counts from this
    // firing: 1999 ms later nothing fires, and 1 ms after that the timer fires again.
    clock.advance(7000);
    EXPECT_EQ(fired(), std::vector<WParam>{1});
    clock.advance(1999);
    EXPECT_TRUE(fired().empty());
    clock.advance(1);
    EXPECT_EQ(fired(), std::vector<WParam>{1});
}

TEST_F(TimerTest, KillSetAgainAndDestroyStopTimers) {
    window.set_timer(1, 100);
    window.set_timer(2, 300);
    EXPECT_TRUE(window.kill_timer(1));
    // A second kill of the same id finds nothing and returns false.
    EXPECT_FALSE(window.kill_timer(1));
    clock.advance(300);
    EXPECT_EQ(fired(), std::vector<WParam>{2});
    // Setting an id that exists replaces it, so the 300 ms that follow are short of the new 1000
    // ms period.
    window.set_timer(2, 1000); // restarting counts from now
    clock.advance(300);
    EXPECT_TRUE(fired().empty());
    window.destroy();
    clock.advance(5000);
    EXPECT_TRUE(fired().empty());
}

TEST_F(TimerTest, TimersOfSeveralWindowsFireInTheOrderOfTheirExpiry) {
    RecordingWindow other{"o", log};
    ASSERT_TRUE(other.create(nullptr, u"other", Rect{}));
    window.set_timer(1, 500);
    other.set_timer(9, 200);
    log.clear();
    clock.advance(500);
    pump_messages();
    // Timer 9 on "o" is due at +200 and timer 1 on "w" at +500. One 500 ms step makes both due,
    // and they arrive earliest first.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (Entry{"o", msg::timer, 9, 0}));
    EXPECT_EQ(log[1], (Entry{"w", msg::timer, 1, 0}));
}

TEST_F(TimerTest, TheLoopWaitsForTheNextTimerOnTheManualClock) {
    struct Counter : Window {
        int ticks = 0;
        LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
            if (message == msg::timer && ++ticks == 3) {
                post_quit_message(0);
            }
            return Window::window_proc(message, wparam, lparam);
        }
    } counter;
    ASSERT_TRUE(counter.create(nullptr, u"counter", Rect{}));
    counter.set_timer(7, 2000);
    const auto real_start = std::chrono::steady_clock::now();
    // With nothing else queued, the loop moves the manual clock to the next due timer instead of
    // sleeping. Three 2000 ms ticks move the clock by 6000 ms while real time stays under two
    // seconds.
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_EQ(counter.ticks, 3);
    EXPECT_EQ(clock.now_ms(), 7000u);
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(2));
}

TEST(TimerList, ZeroPeriodIsRaisedToTheMinimum) {
    TimerList timers;
    // A period of 0 set at time 100 is stored as kMinimumPeriodMs, so it falls due at 100 +
    // kMinimumPeriodMs and not at 100.
    timers.set(WindowHandle{1}, 5, 0, 100);
    EXPECT_EQ(timers.next_due(), 100u + TimerList::kMinimumPeriodMs);
    EXPECT_FALSE(timers.take_due(100));
    EXPECT_TRUE(timers.take_due(100 + TimerList::kMinimumPeriodMs));
}
