#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The function codes of a kind-2 key assignment: what each means to the plug-in (the key under
// which it finds the function's text), to the device (the byte put into the key matrix) and to
// the agent (whether it carries the function out itself). One table serves every program.
namespace settings {

inline constexpr int32_t kSingleKeyCode = 0x1D1;
inline constexpr int32_t kKeyCombinationCode = 0x1D2;
inline constexpr int32_t kLaunchProgramCode = 0x180;
// The keyboard's own mode keys: modes 1 to 3, then one up, one down, and round.
inline constexpr int32_t kModeSwitch1Code = 0x101;
inline constexpr int32_t kModeSwitch3Code = 0x103;
inline constexpr int32_t kModeSwitchUpCode = 0x104;
inline constexpr int32_t kModeSwitchDownCode = 0x105;
inline constexpr int32_t kModeSwitchCycleCode = 0x106;
inline constexpr int32_t kFirstMacroFunctionCode = 0x200;
inline constexpr int32_t kLastMacroFunctionCode = 0xFFFF;

// Device codes that are not fixed per function.
inline constexpr uint8_t kAgentDeviceCode = 0xC7;          // the agent carries the function out
inline constexpr uint8_t kFirstMacroSlotCode = 0xB4;       // + macro slot
inline constexpr uint8_t kFirstCombinationSlotCode = 0xE8; // + combination slot

// Where the device code of a row comes from.
enum class DeviceCodeSource {
    fixed,           // deviceCode
    targetKey,       // the key code of the assignment's event 0 (single key)
    combinationSlot, // kFirstCombinationSlotCode + the combination's slot
    macroSlot,       // kFirstMacroSlotCode + the macro's slot
};

// Who carries the function out.
enum class Performer {
    device,             // the device alone
    deviceAgentFollows, // the device switches its mode; the agent follows it
    agent,              // the agent, on the key's report
    deviceAndAgent,     // the device switches its mode while held and the agent broadcasts
};

// What the agent does for the functions it carries out.
enum class AgentAction {
    none,
    modeSwitchEx,       // broadcast (10, code - 0x107)
    instantMouseSwitch, // broadcast (2, n) while held, (2, -1) on release
    launchProgram,      // start the assignment's program
    sniper,             // broadcast (11, 1) on press, (11, 0) on release
    dpiSwitch,          // broadcast (12, v)
};

struct FunctionRow {
    int32_t firstCode;
    int32_t lastCode;         // equal to firstCode except for the macro range
    std::u16string_view name; // text key of the function; empty for the unnamed codes
    uint8_t deviceCode;       // for DeviceCodeSource::fixed
    DeviceCodeSource source;
    Performer performer;
    AgentAction action;
};

// The whole table in its order.
std::span<const FunctionRow> FunctionTable();

// The first row that holds the code, or nullptr (such a key keeps its factory code).
const FunctionRow* FindFunction(int32_t code);
// The fixed device code of the first row that holds the code with one, or 0 when there is none.
uint8_t FixedDeviceCode(int32_t code);
// The function code of the last row whose fixed device code is deviceCode, or 0 when none has
// it (so 0xC4 gives 0x161 and 0xC7 gives 0x197).
int32_t FunctionForDeviceCode(uint8_t deviceCode);

inline bool IsMacroCode(int32_t code) {
    return code >= kFirstMacroFunctionCode && code <= kLastMacroFunctionCode;
}

} // namespace settings
