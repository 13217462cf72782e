/*
 * Maps function codes to names, device codes, and the program that performs them, and offers
 * lookups over that table. Each row covers firstCode..lastCode: Fixed and Agent rows cover one
 * code, and the macro row covers a range. FindFunction returns the first row whose range holds a
 * code. FixedDeviceCode gives a row's byte only for fixed-source rows. FunctionForDeviceCode maps
 * a device byte back to a code.
 */
#include "settings/FunctionCodes.h"

#include <algorithm>
#include <iterator>

namespace settings {
namespace {

using S = DeviceCodeSource;
using P = Performer;
using A = AgentAction;

constexpr FunctionRow Fixed(int32_t code, std::u16string_view name, uint8_t deviceCode,
                            Performer performer = P::device, AgentAction action = A::none) {
    // The row covers one code (firstCode equals lastCode), takes its byte from the table, and is
    // performed by the device unless stated otherwise.
    return {code, code, name, deviceCode, S::fixed, performer, action};
}

constexpr FunctionRow Agent(int32_t code, std::u16string_view name, AgentAction action) {
    // Agent rows still have source fixed, with kAgentDeviceCode as their byte, so FixedDeviceCode
    // returns that byte for them.
    return Fixed(code, name, kAgentDeviceCode, P::agent, action);
}

// Row order matters: FindFunction takes the first matching row and FunctionForDeviceCode takes the
// last.
constexpr FunctionRow kTable[] = {
    Fixed(0x101, u"MODE_SWITCH1", 0xAD, P::deviceAgentFollows),
    Fixed(0x102, u"MODE_SWITCH2", 0xAE, P::deviceAgentFollows),
    Fixed(0x103, u"MODE_SWITCH3", 0xAF, P::deviceAgentFollows),
    Fixed(0x104, u"MODE_SWITCH_UP", 0xCB, P::deviceAgentFollows),
    Fixed(0x105, u"MODE_SWITCH_DOWN", 0xCC, P::deviceAgentFollows),
    Fixed(0x106, u"MODE_SWITCH_CYCLE", 0xCD, P::deviceAgentFollows),
    Agent(0x107, u"MODE_SWITCHEX1", A::modeSwitchEx),
    Agent(0x108, u"MODE_SWITCHEX2", A::modeSwitchEx),
    Agent(0x109, u"MODE_SWITCHEX3", A::modeSwitchEx),
    Agent(0x10A, u"", A::modeSwitchEx),
    Agent(0x10B, u"", A::modeSwitchEx),
    Agent(0x10C, u"", A::modeSwitchEx),
    Agent(0x121, u"INST_MOUSE_MODE_SWITCH1", A::instantMouseSwitch),
    Agent(0x122, u"INST_MOUSE_MODE_SWITCH2", A::instantMouseSwitch),
    Agent(0x123, u"INST_MOUSE_MODE_SWITCH3", A::instantMouseSwitch),
    Fixed(0x141, u"INST_KB_MODE_SWITCH1", 0xC4, P::deviceAgentFollows),
    Fixed(0x142, u"INST_KB_MODE_SWITCH2", 0xC5, P::deviceAgentFollows),
    Fixed(0x143, u"INST_KB_MODE_SWITCH3", 0xC6, P::deviceAgentFollows),
    Fixed(0x161, u"INST_KB_MOUSE_MODE_SWITCH1", 0xC4, P::deviceAndAgent, A::instantMouseSwitch),
    Fixed(0x162, u"INST_KB_MOUSE_MODE_SWITCH2", 0xC5, P::deviceAndAgent, A::instantMouseSwitch),
    Fixed(0x163, u"INST_KB_MOUSE_MODE_SWITCH3", 0xC6, P::deviceAndAgent, A::instantMouseSwitch),
    Agent(kLaunchProgramCode, u"LAUNCH_PROGRAM_FUNC", A::launchProgram),
    Agent(0x190, u"MODE_SNIPER1", A::sniper),
    Agent(0x191, u"MODE_DPISWITCH1", A::dpiSwitch),
    Agent(0x192, u"MODE_DPISWITCH2", A::dpiSwitch),
    Agent(0x193, u"MODE_DPISWITCH3", A::dpiSwitch),
    Agent(0x194, u"MODE_DPISWITCH4", A::dpiSwitch),
    Agent(0x195, u"MODE_DPISWITCH5", A::dpiSwitch),
    Agent(0x196, u"MODE_DPISWITCH6", A::dpiSwitch),
    Agent(0x197, u"MODE_DPISWITCH7", A::dpiSwitch),
    Fixed(0x1A1, u"LEFT_CLICK", 0xCE),
    Fixed(0x1A2, u"RIGHT_CLICK", 0xD0),
    Fixed(0x1A3, u"DOUBLE_CLICK", 0xD5),
    Fixed(0x1A4, u"WHEEL_CLICK", 0xCF),
    Fixed(0x1A5, u"SCROLL_UP", 0xD2),
    Fixed(0x1A6, u"SCROLL_DOWN", 0xD1),
    Fixed(0x1A7, u"BACKWRARD", 0xD3),
    Fixed(0x1A8, u"FORWARD", 0xD4),
    Fixed(0x1C1, u"PLAY_PAUSE", 0xA7),
    Fixed(0x1C2, u"STOP", 0xA5),
    Fixed(0x1C3, u"PREVIOUS_TRACK", 0xA6),
    Fixed(0x1C4, u"NEXT_TRACK", 0xA8),
    Fixed(0x1C5, u"VOLUMN_UP", 0xAB),
    Fixed(0x1C6, u"VOLUMN_DOWN", 0xAA),
    Fixed(0x1C7, u"MUTE", 0xA9),
    {kSingleKeyCode, kSingleKeyCode, u"SINGLE_KEY", 0, S::targetKey, P::device, A::none},
    {kKeyCombinationCode, kKeyCombinationCode, u"SINGLE_KEY", 0, S::combinationSlot, P::device,
     A::none},
    {kFirstMacroFunctionCode, kLastMacroFunctionCode, u"MACRO", 0, S::macroSlot, P::device,
     A::none},
};

} // namespace

std::span<const FunctionRow> FunctionTable() {
    return kTable;
}

const FunctionRow* FindFunction(int32_t code) {
    // A linear scan; a code outside every row gives nullptr.
    auto row = std::ranges::find_if(
        kTable, [code](const FunctionRow& r) { return code >= r.firstCode && code <= r.lastCode; });
    return row == std::end(kTable) ? nullptr : &*row;
}

uint8_t FixedDeviceCode(int32_t code) {
    const FunctionRow* row = FindFunction(code);
    // Rows whose byte comes from a key, a combination slot or a macro slot give 0, as do unknown
    // codes. For example, 0x1A1 gives 0xCE.
    return row != nullptr && row->source == S::fixed ? row->deviceCode : 0;
}

int32_t FunctionForDeviceCode(uint8_t deviceCode) {
    // The search runs from the end, so when several rows share a byte the last one wins: 0xC4
    // belongs to both 0x141 and 0x161 and maps to 0x161.
    const auto row =
        std::find_if(std::rbegin(kTable), std::rend(kTable), [&](const FunctionRow& r) {
            return r.source == S::fixed && r.deviceCode == deviceCode;
        });
    // A byte that no fixed row uses gives 0.
    return row == std::rend(kTable) ? 0 : row->firstCode;
}

} // namespace settings
