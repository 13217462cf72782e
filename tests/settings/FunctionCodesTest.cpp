/*
 * Checks the table that maps function codes, the values stored for a key, to the one-byte codes
 * the device uses and to who carries each function out. Lookups go both ways: FixedDeviceCode and
 * FindFunction start from a function code, and FunctionForDeviceCode starts from a device code.
 * The last test checks the ordering that the lookups by code rely on.
 */
#include "settings/FunctionCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace settings;

TEST(FunctionCodes, DeviceCodeOfAFunctionCode) {
    struct Case {
        int32_t code;
        uint8_t deviceCode; // 0: the key keeps its factory code
    };
    // Several functions share device code 0xC7, such as 0x107, 0x121 and 0x197. Codes whose device
    // code comes from elsewhere, such as the target key for 0x1D1 or the macro slot for 0x200,
    // give 0. So do codes in no row, like 0x1E0 and -1.
    const Case cases[] = {
        {0x101, 0xAD}, {0x103, 0xAF}, {0x106, 0xCD}, {0x107, 0xC7}, {0x10C, 0xC7}, {0x10D, 0},
        {0x121, 0xC7}, {0x141, 0xC4}, {0x163, 0xC6}, {0x180, 0xC7}, {0x190, 0xC7}, {0x197, 0xC7},
        {0x1A1, 0xCE}, {0x1A8, 0xD4}, {0x1C5, 0xAB}, {0x1C7, 0xA9}, {0x1E0, 0},    {0x1D1, 0},
        {0x1D2, 0},    {0x200, 0},    {0x100, 0},    {0, 0},        {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedDeviceCode(c.code), c.deviceCode) << std::hex << c.code;
    }
}

TEST(FunctionCodes, RowsTellNamesAndWhoCarriesTheFunctionOut) {
    struct Case {
        int32_t code;
        std::u16string_view name;
        DeviceCodeSource source;
        Performer performer;
        AgentAction action;
    };
    using S = DeviceCodeSource;
    using P = Performer;
    using A = AgentAction;
    // A row can cover a range: every code from 0x200 to 0xFFFF reads as the same MACRO row.
    const Case cases[] = {
        {0x102, u"MODE_SWITCH2", S::fixed, P::deviceAgentFollows, A::none},
        {0x10B, u"", S::fixed, P::agent, A::modeSwitchEx},
        {0x123, u"INST_MOUSE_MODE_SWITCH3", S::fixed, P::agent, A::instantMouseSwitch},
        {0x162, u"INST_KB_MOUSE_MODE_SWITCH2", S::fixed, P::deviceAndAgent, A::instantMouseSwitch},
        {0x180, u"LAUNCH_PROGRAM_FUNC", S::fixed, P::agent, A::launchProgram},
        {0x190, u"MODE_SNIPER1", S::fixed, P::agent, A::sniper},
        {0x195, u"MODE_DPISWITCH5", S::fixed, P::agent, A::dpiSwitch},
        {0x1A7, u"BACKWRARD", S::fixed, P::device, A::none},
        {0x1C5, u"VOLUMN_UP", S::fixed, P::device, A::none},
        {0x1D1, u"SINGLE_KEY", S::targetKey, P::device, A::none},
        {0x1D2, u"SINGLE_KEY", S::combinationSlot, P::device, A::none},
        {0x200, u"MACRO", S::macroSlot, P::device, A::none},
        {0x2FF, u"MACRO", S::macroSlot, P::device, A::none},
        {0xFFFF, u"MACRO", S::macroSlot, P::device, A::none},
    };
    for (const Case& c : cases) {
        const FunctionRow* row = FindFunction(c.code);
        ASSERT_NE(row, nullptr) << std::hex << c.code;
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->source, c.source);
        EXPECT_EQ(row->performer, c.performer);
        EXPECT_EQ(row->action, c.action);
    }
    // Codes in gaps between rows, and codes above the macro range, find no row.
    for (int32_t code : {0x1E0, 0x10000, 0x1FF, 0x110, 0}) {
        EXPECT_EQ(FindFunction(code), nullptr) << std::hex << code;
    }
}

TEST(FunctionCodes, MacroRangeIs0x200To0xFFFF) {
    EXPECT_FALSE(IsMacroCode(0x1FF));
    EXPECT_TRUE(IsMacroCode(0x200));
    EXPECT_TRUE(IsMacroCode(0x2FF));
    EXPECT_TRUE(IsMacroCode(0xFFFF));
    EXPECT_FALSE(IsMacroCode(0x10000));
}

TEST(FunctionCodes, DeviceCodeLookupTakesTheLastRow) {
    struct Case {
        uint8_t deviceCode;
        int32_t code;
    };
    const Case cases[] = {
        {0xC4, 0x161}, {0xC5, 0x162}, {0xC6, 0x163}, {0xC7, 0x197}, {0xAD, 0x101},
        {0xCD, 0x106}, {0xCE, 0x1A1}, {0xD5, 0x1A3}, {0xA5, 0x1C2}, {0xAB, 0x1C5},
        {0x04, 0},     {0xB4, 0},     {0xE8, 0},     {0x00, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FunctionForDeviceCode(c.deviceCode), c.code) << std::hex << int(c.deviceCode);
    }
}

TEST(FunctionCodes, RowsAscendWithoutOverlap) {
    // A lookup by code takes the first row that holds it; overlapping rows would hide one.
    const auto table = FunctionTable();
    // Starts at 1 to compare each row with the one before, so an empty or one-row table passes.
    // Strictly greater means no code sits in two rows, and firstCode <= lastCode means no row is
    // empty.
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_GT(table[i].firstCode, table[i - 1].lastCode) << i;
        EXPECT_LE(table[i].firstCode, table[i].lastCode) << i;
    }
}

} // namespace
