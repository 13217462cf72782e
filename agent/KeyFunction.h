#pragma once

#include <cstdint>

// What the agent does when a key whose assignment it carries out is pressed or released.
namespace agent {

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
