/*
 * Checks ClassifyInputReport against a table of raw reports. Each report is paired with the
 * pending flag and the InputAction it must yield. Cases with nearly the same bytes show which rule
 * applies first.
 */
#include "agent/InputReport.h"

#include <gtest/gtest.h>
#include <vector>

using namespace agent;
using Target = InputAction::Target;

TEST(InputReport, RulesInOrder) {
    // One row holds the report bytes, whether a read-back is pending, and the expected target,
    // message and parameters. Rows with target none or pendingRequest expect all three numbers to
    // be zero.
    struct Case {
        std::vector<uint8_t> report;
        bool pending;
        Target target;
        uint32_t message;
        intptr_t wparam;
        intptr_t lparam;
    } cases[] = {
        {{0x08, 0x00, 0x07, 0x00, 0x03, 0xD6, 0x01, 0x00, 0x00}, true, Target::none, 0, 0, 0},
        {{0x00, 0x00, 0x07, 0x00, 0x03, 0xD6, 0x02, 0x00, 0x00},
         true,
         Target::pendingRequest,
         0,
         0,
         0},
        {{0x08, 0xFE, 0x01, 0x03, 0, 0, 0, 0, 0}, true, Target::agentWindow, 0x670, 2, 0},
        {{0x08, 0x07, 0x03, 0x02, 0xFF, 0, 0, 0, 0}, false, Target::agentWindow, 0x659, 1, 0},
        {{0x08, 0x07, 0x6F, 0x00, 0xB3, 0, 0, 0, 0}, true, Target::pendingRequest, 0, 0, 0},
        {{0x08, 0xFE, 0x06, 0, 0, 0, 0, 0, 0}, false, Target::settingsPage, 0x460, 1, 0},
        {{0x08, 0xFE, 0x05, 0, 0, 0, 0, 0, 0}, false, Target::settingsPage, 0x460, 0, 0},
        {{0x08, 0xFE, 0x04, 0x02, 0, 0, 0, 0, 0}, false, Target::agentWindow, 0x656, 2, 0x400FE},
        {{0x08, 0x1E, 0x01, 0x04}, true, Target::agentWindow, 0x656, 4, 0x1001E},
        {{0x01, 0x1E, 0x01, 0x04, 0, 0, 0, 0, 0}, false, Target::none, 0, 0, 0},
        {{}, false, Target::none, 0, 0, 0},
    };
    // The loop has no index, so each expectation prints the report to identify the failing row. In
    // the two 0x656 rows, lparam is byte 2 shifted left 16 over byte 1 (0x04 and 0xFE give
    // 0x400FE), and wparam is byte 3.
    for (const Case& c : cases) {
        const InputAction action = ClassifyInputReport(c.report, c.pending);
        EXPECT_EQ(action.target, c.target) << testing::PrintToString(c.report);
        EXPECT_EQ(action.message, c.message) << testing::PrintToString(c.report);
        EXPECT_EQ(action.wparam, c.wparam) << testing::PrintToString(c.report);
        EXPECT_EQ(action.lparam, c.lparam) << testing::PrintToString(c.report);
    }
}
