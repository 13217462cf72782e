#include "agent/KeyFunction.h"

#include "settings/FunctionCodes.h"
#include "suite/Sync.h"

namespace agent {
namespace {

using Kind = KeyFunctionStep::Kind;
using settings::AgentAction;

// The first code of each family; a key's value in its broadcast is its place in the family.
constexpr int32_t kFirstModeSwitchEx = 0x107;
constexpr int32_t kFirstInstantMouse = 0x121;
constexpr int32_t kFirstInstantKbMouse = 0x161;
constexpr int32_t kFirstDpi = 0x191;

KeyFunctionStep Broadcast(int32_t category, int32_t value) {
    return {Kind::broadcast, category, value};
}

// The DPI keys' values go out as the code's place in the family, with 4 and 5 exchanged.
int32_t DpiValue(int32_t code) {
    const int32_t place = code - kFirstDpi;
    return place == 4 ? 5 : place == 5 ? 4 : place;
}

KeyFunctionStep InstantSwitch(const settings::FunctionRow& row, int32_t code, bool pressed) {
    // The keyboard-and-mouse switches are ended by the next report of an instant key, so their
    // release reports the switch again; the mouse switches end on their own release.
    if (row.performer == settings::Performer::deviceAndAgent) {
        return {Kind::instantSwitch, suite::kSyncInstantSwitch, code - kFirstInstantKbMouse};
    }
    return Broadcast(suite::kSyncInstantSwitch,
                     pressed ? code - kFirstInstantMouse : suite::kSwitchEnded);
}

// The functions that act on press only.
KeyFunctionStep OnPress(const settings::FunctionRow& row, int32_t code) {
    switch (row.action) {
    case AgentAction::launchProgram:
        return {Kind::launchProgram};
    case AgentAction::modeSwitchEx:
        return Broadcast(suite::kSyncModeSwitchEx, code - kFirstModeSwitchEx);
    case AgentAction::dpiSwitch:
        return Broadcast(suite::kSyncDpi, DpiValue(code));
    default:
        break;
    }
    // The device switches its mode on these keys itself; the agent follows it.
    if (code >= settings::kModeSwitch1Code && code <= settings::kModeSwitch3Code) {
        return {Kind::followDeviceMode};
    }
    return {};
}

} // namespace

KeyFunctionStep KeyFunctionFor(int32_t code, bool pressed) {
    const settings::FunctionRow* row = settings::FindFunction(code);
    if (row == nullptr) {
        return {};
    }
    switch (row->action) {
    case AgentAction::instantMouseSwitch:
        return InstantSwitch(*row, code, pressed);
    case AgentAction::sniper:
        return Broadcast(suite::kSyncSniper, pressed ? 1 : 0);
    default:
        return pressed ? OnPress(*row, code) : KeyFunctionStep{};
    }
}

} // namespace agent
