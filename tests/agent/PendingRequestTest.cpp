/*
 * Exercises PendingRequest under a manual clock. Prepare sets how many reports and bytes a read
 * expects, Offer feeds 8-byte reports from any thread, and Await returns the collected bytes or
 * nothing once its wait runs out.
 */
#include "agent/PendingRequest.h"

#include "platform/base/Clock.h"
#include "tests/support/ScopedClock.h"

#include <array>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Payload = std::array<uint8_t, 8>;

class PendingRequestTest : public testing::Test {
protected:
    platform::ManualClock clock_{1000, 20};
    ScopedClock clock_guard_{clock_};
    PendingRequest request_;
};

TEST_F(PendingRequestTest, CompletesWithExactlyTheExpectedReportsSkippingTheStatusReport) {
    request_.Prepare(20, 160);
    // Offers may land before or during Await, so reports that arrived before Await began must
    // still count. The status report is offered between the sixth and seventh data reports.
    std::thread device([this] {
        for (uint8_t i = 0; i < 20; ++i) {
            if (i == 5) {
                request_.Offer(Payload{0x07, 0x6F, 0x00, 0xB3, 0, 0, 0, 0});
            }
            request_.Offer(Payload{i, i, i, i, i, i, i, i});
        }
    });
    const auto bytes = request_.Await(8000);
    device.join();
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 160u);
    EXPECT_EQ((*bytes)[0], 0);
    // The last byte is the eighth byte of the twentieth report, since 19 * 8 + 7 = 159, and it
    // holds the value 19.
    EXPECT_EQ((*bytes)[159], 19);
    EXPECT_FALSE(request_.IsPending());
    EXPECT_FALSE(request_.Offer(Payload{}));
}

TEST_F(PendingRequestTest, TooFewReportsTimeOutAfterTheWaitAndLaterReportsAreNotCollected) {
    request_.Prepare(38, 304);
    for (int i = 0; i < 37; ++i) {
        request_.Offer(Payload{});
    }
    const uint64_t start = clock_.now_ms();
    // With one report short, the wait runs its full 8000 ms on the manual clock, and the timed-out
    // request takes no further reports.
    EXPECT_FALSE(request_.Await(8000).has_value());
    EXPECT_EQ(clock_.now_ms() - start, 8000u);
    EXPECT_FALSE(request_.Offer(Payload{}));
}

TEST_F(PendingRequestTest, ExtraReportsNeverOverrunTheBuffer) {
    request_.Prepare(2, 12);
    EXPECT_TRUE(request_.Offer(Payload{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(request_.Offer(Payload{2, 2, 2, 2, 2, 2, 2, 2}));
    // 16 bytes offered for 12 expected: the request cannot complete.
    EXPECT_TRUE(request_.IsPending());
    EXPECT_FALSE(request_.Await(100).has_value());
}

} // namespace
