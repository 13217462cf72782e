/*
 * Table checks of suite facts: private message numbers must be distinct and in the private range,
 * modes run only from 0 to 2, and the device key path sits below the device list.
 */
#include "suite/DeviceRegistry.h"
#include "suite/Limits.h"
#include "suite/Messages.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PrivateMessages, RegistryRefusesRepeatsAndNumbersOutsideThePrivateRange) {
    struct Case {
        std::vector<uint32_t> numbers;
        bool accepted;
    };
    // 0x400 itself is refused, so the private range starts above it. 0xC000 is refused as
    // registered, and an empty list passes.
    const Case cases[] = {
        {{0x650, 0x5400, 0x5401}, true},
        {{0x650, 0x5401, 0x650}, false}, // a number used twice
        {{0x0010}, false},               // a standard message
        {{0x0400}, false},               // the first user number itself
        {{0xC000}, false},               // a registered message
        {{}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suite::AllPrivateAndDistinct(c.numbers), c.accepted) << c.numbers.size();
    }
    // The suite's own list must pass the same check.
    EXPECT_TRUE(suite::AllPrivateAndDistinct(suite::kPrivateMessages));
}

TEST(Modes, OnlyZeroToTwoAreModes) {
    const struct {
        int64_t mode;
        bool valid;
    } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {int64_t{1} << 40, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(suite::IsValidMode(c.mode), c.valid) << c.mode;
    }
}

TEST(DeviceRegistry, DeviceKeyLiesBelowTheDeviceList) {
    // The key name is appended below the device list path.
    EXPECT_EQ(suite::DeviceKeyPath(suite::kDeviceKeyName),
              u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL");
}

} // namespace
