#pragma once

#include <cstdint>

// What the agent does when a key whose assignment it carries out is pressed or released.
namespace agent {

// Categories of the "Halvra_DEV_SYNC" broadcast.
inline constexpr int32_t kSyncMode = 0;
inline constexpr int32_t kSyncTemporaryMode = 1;
inline constexpr int32_t kSyncInstantSwitch = 2;
inline constexpr int32_t kSyncKeyboardEvent = 3;
inline constexpr int32_t kSyncRecordingStored = 5;
inline constexpr int32_t kSyncRecordingAbandoned = 6;
inline constexpr int32_t kSyncModeSwitchEx = 10;
inline constexpr int32_t kSyncSniper = 11;
inline constexpr int32_t kSyncDpi = 12;
inline constexpr int32_t kSyncModeAlias = 20;
// The value of category kSyncInstantSwitch (and of kSyncTemporaryMode) that ends a switch.
inline constexpr int32_t kSwitchEnded = -1;

struct KeyFunctionStep {
    enum class Kind {
        none,
        broadcast,        // broadcast (category, value)
        instantSwitch,    // remember the code as the active instant switch, then broadcast
        launchProgram,    // start the key's program
        followDeviceMode, // query the device's mode and make it current
    };
    Kind kind = Kind::none;
    int32_t category = 0;
    int32_t value = 0;
};

// The step for a key assignment's function code on press or release. Codes the agent does not
// carry out give none.
KeyFunctionStep KeyFunctionFor(int32_t code, bool pressed);

} // namespace agent
