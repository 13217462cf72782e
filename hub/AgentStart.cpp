/*
 * Makes sure the keyboard's agent is running before the hub chooses a device. If no agent window
 * is found by its title, the agent program is looked up in the suite folders and started. The code
 * then polls, 50 ms at a time, first for the agent's window and then for the registry plug value
 * to read 1. Both waits share one deadline. Only a failed start or a window that never appears
 * gives missing; the outcome of the keyboard wait is not used.
 */
#include "hub/AgentStart.h"

#include "platform/base/Log.h"
#include "platform/desktop/Desktop.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/Shell.h"
#include "settings/SuiteFolders.h"
#include "suite/DeviceRegistry.h"
#include "suite/Titles.h"

#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

bool AgentWindowExists() {
    return static_cast<bool>(platform::desktop::find_window(suite::kAgentTitle));
}

bool KeyboardPlugged() {
    namespace registry = platform::registry;
    uint32_t plugged = 0;
    const auto key = registry::RegistryKey::open(registry::Root::current_user,
                                                 suite::DeviceKeyPath(suite::kDeviceKeyName));
    // True only when the key opens, the value is read successfully, and it is exactly 1; a missing
    // key or value counts as unplugged.
    return key && key->query_dword(suite::kDevicePlugValue, plugged) == registry::Status::success &&
           plugged == 1;
}

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::steady_clock::time_point deadline) {
    // The condition is tested before the deadline, so one that already holds returns true even
    // after the deadline; a wait can overshoot by up to one poll interval.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

bool StartAgent() {
    const auto agent = settings::FindSuiteProgram(suite::kAgentProgram, suite::kAgentFolders);
    if (!agent) {
        platform::log::warning("hub: no agent is installed beside the hub");
        return false;
    }
    return platform::shell::start_program(*agent);
}

} // namespace

AgentState EnsureAgent(std::chrono::milliseconds patience) {
    if (AgentWindowExists()) {
        return AgentState::running;
    }
    // One deadline covers both waits, so the time spent waiting for the window shortens the wait
    // for the keyboard.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    if (!StartAgent() || !WaitFor(AgentWindowExists, deadline)) {
        return AgentState::missing;
    }
    // The result is ignored: an unplugged keyboard only uses up the remaining time and still gives
    // running.
    WaitFor(KeyboardPlugged, deadline);
    return AgentState::running;
}
