/*
 * Checks how the agent builds the eight-byte reports it sends to the keyboard and how it reads the
 * keyboard's answers. Command reports start with 0x07 and a command byte. A mode then goes one
 * above the agent's number, and an argument such as a slot follows. Matrix and macro data go seven
 * bytes per report with a zero in the last byte.
 */
#include "agent/DeviceReports.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace agent;

TEST(DeviceReports, CommandBytes) {
    const uint8_t lights[5] = {1, 1, 0, 1, 1};
    struct Case {
        Report report;
        Report expected;
    } cases[] = {
        {PollingCommand(3), {0x07, 0x01, 0x01, 0, 0, 0, 0, 0}},
        {PollingCommand(0), {0x07, 0x01, 0x08, 0, 0, 0, 0, 0}},
        {PollingCommand(9), {0x07, 0x01, 0x01, 0, 0, 0, 0, 0}},
        {SelectModeCommand(2), {0x07, 0x03, 0x03, 0, 0, 0, 0, 0}},
        {KeyModeCommand(1), {0x07, 0x11, 0x01, 0, 0, 0, 0, 0}},
        {LightCommand(2, lights), {0x07, 0x06, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00}},
        {WriteMatrixCommand(0), {0x07, 0x04, 0x01, 0x88, 0, 0, 0, 0}},
        {WriteMacroCommand(1, 9), {0x07, 0x05, 0x02, 0x09, 0, 0, 0, 0}},
        {WriteCombinationsCommand(), {0x07, 0x15, 0, 0, 0, 0, 0, 0}},
        {QueryModeCommand(), {0x07, 0x83, 0, 0, 0, 0, 0, 0}},
        {QueryBrightnessCommand(1), {0x07, 0x8C, 0x02, 0, 0, 0, 0, 0}},
        // Another program may ask for any mode: the byte wraps instead of overflowing.
        {QueryBrightnessCommand(INT32_MAX), {0x07, 0x8C, 0x00, 0, 0, 0, 0, 0}},
        {QueryBrightnessCommand(-1), {0x07, 0x8C, 0x00, 0, 0, 0, 0, 0}},
        {ReadMatrixCommand(2), {0x07, 0x84, 0x03, 0, 0, 0, 0, 0}},
        {ReadMacroCommand(0, 16), {0x07, 0x85, 0x01, 0x10, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.report, c.expected);
    }
}

TEST(DeviceReports, LightSwitchesGoInvertedWithL3AndL4Exchanged) {
    // Only switch 3 is off. Its inverted 1 goes to byte 7, the place of switch 4, because the two
    // are exchanged.
    const uint8_t only_l3_off[5] = {1, 1, 1, 0, 1};
    EXPECT_EQ(LightCommand(0, only_l3_off), (Report{0x07, 0x06, 0x01, 0, 0, 0, 0, 1}));
}

TEST(DeviceReports, MatrixGoesInSevenByteChunksWithTrailingZeroByte) {
    settings::KeyMatrix matrix{};
    for (size_t i = 0; i < matrix.size(); ++i) {
        // Each byte holds its index plus one, so the chunking can be read from the reports and a
        // padding zero cannot pass for data.
        matrix[i] = static_cast<uint8_t>(i + 1);
    }
    const std::vector<Report> reports = MatrixDataReports(matrix);
    ASSERT_EQ(reports.size(), 23u);
    EXPECT_EQ(reports[0], (Report{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(reports[1], (Report{8, 9, 10, 11, 12, 13, 14, 0}));
    // 160 = 22 × 7 + 6: the last report holds bytes 155 … 160 and the padding zero.
    EXPECT_EQ(reports[22], (Report{155, 156, 157, 158, 159, 160, 0, 0}));
}

TEST(DeviceReports, MacroBlockTakesThirtyFiveReports) {
    MacroBlock block;
    // 0xEE differs from the padding zero, so the padding at the end shows.
    block.fill(0xEE);
    const std::vector<Report> reports = MacroDataReports(block);
    ASSERT_EQ(reports.size(), 35u);
    // 242 = 34 × 7 + 4: three zero bytes of padding, then the report's own last zero.
    EXPECT_EQ(reports[34], (Report{0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0, 0}));
    for (const Report& report : reports) {
        EXPECT_EQ(report[7], 0);
    }
}

TEST(DeviceReports, CombinationEntryThenFourZeroBytes) {
    // The four combination bytes come first and the other four bytes are zero.
    EXPECT_EQ(CombinationReport({0xE0, 0x06, 0, 0}), (Report{0xE0, 0x06, 0, 0, 0, 0, 0, 0}));
}

TEST(DeviceReports, Answers) {
    // The third byte 0x02 is the keyboard's mode number, one above the agent's mode 1.
    EXPECT_EQ(ModeFromAnswer({0x07, 0x83, 0x02}), 1);
    struct Case {
        Report answer;
        int level;
    } cases[] = {
        {{0x07, 0x8C, 0x01, 0x04, 0x04}, 3},
        {{0x07, 0x8C, 0x01, 0x04, 0x05}, 4},
        {{0x07, 0x8C, 0x01, 0x02}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrightnessFromAnswer(c.answer), c.level);
    }
}
