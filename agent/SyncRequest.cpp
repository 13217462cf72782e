/*
 * Turns a sync request into a plan without acting on it. Select builds the host mode change and
 * the device selection. Temporary decides which mode a temporary switch targets and which mode it
 * saves.
 */
#include "agent/SyncRequest.h"

#include "agent/KeyFunction.h"
#include "suite/Limits.h"
#include "suite/Sync.h"

namespace agent {
namespace {

// Makes target current and selects it on the device.
SyncPlan Select(int32_t target, int current_mode, int32_t saved_mode) {
    SyncPlan plan;
    plan.saved_mode = saved_mode;
    if (!suite::IsValidMode(target)) {
        return plan;
    }
    if (target != current_mode) {
        plan.switch_to = target;
    }
    plan.selectMode = target;
    return plan;
}

SyncPlan Temporary(int32_t value, int current_mode, int32_t saved_mode) {
    if (value == suite::kSwitchEnded) {
        // An end without a start is ignored.
        return saved_mode == kNoSavedMode ? SyncPlan{{}, {}, saved_mode}
                                          : Select(saved_mode, current_mode, kNoSavedMode);
    }
    // Subtracting in 64 bits keeps a value at the int32 minimum from overflowing.
    if (!suite::IsValidMode(value - int64_t{1})) {
        return SyncPlan{{}, {}, saved_mode};
    }
    const int32_t target = value - 1;
    // Only the first temporary switch saves a mode: (1, 2) from mode 0 gives switch_to 1, select 1
    // and saved 0, and a later (1, 3) keeps 0 saved.
    return Select(target, current_mode, saved_mode == kNoSavedMode ? current_mode : saved_mode);
}

} // namespace

SyncPlan PlanSyncRequest(int32_t category, int32_t value, int current_mode, int32_t saved_mode) {
    switch (category) {
    case suite::kSyncMode:
    case suite::kSyncModeAlias:
        return Select(value, current_mode, saved_mode);
    case suite::kSyncTemporaryMode:
        return Temporary(value, current_mode, saved_mode);
    default:
        return SyncPlan{{}, {}, saved_mode};
    }
}

} // namespace agent
