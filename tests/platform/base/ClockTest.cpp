/*
 * Checks that an installed manual clock makes sleeps and event timeouts jump virtual time instead
 * of waiting, while without one the real clock really waits. ManualClockTest installs clock_ in
 * SetUp and removes it in TearDown, so inside that fixture current_clock() is clock_.
 */
#include "platform/base/Clock.h"

#include "platform/base/ManualResetEvent.h"

#include <gtest/gtest.h>
#include <thread>

using namespace platform;

class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override { set_clock(&clock_); }
    void TearDown() override { set_clock(nullptr); }
    // Starts at 1000 ms, so each 8000 ms sleep or timed-out wait below ends at 9000.
    ManualClock clock_{1000, 50};
};

TEST_F(ManualClockTest, SleepAdvancesTheClockOnly) {
    const auto real_start = std::chrono::steady_clock::now();
    current_clock().sleep_ms(8000);
    EXPECT_EQ(current_clock().now_ms(), 9000u);
    // Less than a second of real time shows the 8000 ms sleep moved only the manual clock.
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(1));
}

TEST_F(ManualClockTest, EventWaitTimesOutByJumpingToTheDeadline) {
    ManualResetEvent event;
    EXPECT_FALSE(event.wait(8000));
    EXPECT_EQ(current_clock().now_ms(), 9000u);
}

TEST_F(ManualClockTest, EventSetFromAnotherThreadEndsTheWait) {
    // Raised before the wait so the setter thread can set the event before the manual wait reaches
    // its deadline; a final time below 9000 shows the wait ended early.
    clock_.set_grace_ms(5000);
    ManualResetEvent event;
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.wait(8000));
    setter.join();
    EXPECT_LT(current_clock().now_ms(), 9000u);
    EXPECT_TRUE(event.wait(0)); // stays set
    event.reset();
    EXPECT_FALSE(event.is_set());
}

// No fixture installs a manual clock here, so the real clock serves and the 30 ms wait really
// passes.
TEST(RealClockTest, EventWaitHonoursTheTimeout) {
    ManualResetEvent event;
    const uint64_t start = current_clock().now_ms();
    EXPECT_FALSE(event.wait(30));
    EXPECT_GE(current_clock().now_ms() - start, 30u);
    EXPECT_TRUE(ManualResetEvent(true).wait(0));
}
