/*
 * Checks launch_time, which takes the decimal number after the last "_TIME" in a startup id and
 * gives nullopt when that number is missing, zero, followed by other characters, signed, or above
 * the 32-bit maximum.
 */
#include "platform/desktop/X11Activation.h"

#include <gtest/gtest.h>

using platform::desktop::x11activation::launch_time;

TEST(X11ActivationTest, TheLaunchTimeIsTheNumberAfterTimeInTheStartupId) {
    const struct {
        const char* startup_id;
        std::optional<unsigned long> time;
    } cases[] = {
        {"openbox-4412-host-DeviceHub-0_TIME1234567", 1234567ul},
        {"_TIME4294967295", 4294967295ul},
        {"launcher_TIME12_TIME34", 34ul}, // the last one counts
        {"", std::nullopt},
        {"launcher-without-time", std::nullopt},
        {"launcher_TIME", std::nullopt},
        {"launcher_TIME0", std::nullopt},
        {"launcher_TIME12x", std::nullopt},
        {"launcher_TIME-5", std::nullopt},
        {"launcher_TIME4294967296", std::nullopt}, // beyond the server's 32-bit time
    };
    for (const auto& c : cases) {
        EXPECT_EQ(launch_time(c.startup_id), c.time) << c.startup_id;
    }
}
