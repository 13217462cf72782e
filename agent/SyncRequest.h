#pragma once

#include <cstdint>
#include <optional>

// What the agent does with a "Halvra_DEV_SYNC" request from a device program (or from itself):
// categories 0 and 20 make a mode current on host and device; category 1 switches temporarily
// and back again.
namespace agent {

inline constexpr int32_t kNoSavedMode = -1;

struct SyncPlan {
    std::optional<int> switch_to;      // the host's new mode, when it differs from the current one
    std::optional<int> selectMode;     // the mode to select on the device
    int32_t saved_mode = kNoSavedMode; // the saved mode afterwards
};

// The plan for a request (category, value) in the current mode with the saved mode of a
// temporary switch. A temporary switch (1, n) goes to mode n − 1 and saves the mode it left
// unless one is saved already; (1, −1) returns to the saved mode and forgets it. Values that name
// no mode 0 … 2 change nothing and send nothing, and other categories do nothing.
SyncPlan PlanSyncRequest(int32_t category, int32_t value, int current_mode, int32_t saved_mode);

} // namespace agent
