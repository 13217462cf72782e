#include "agent/SyncRequest.h"

#include "agent/KeyFunction.h"
#include "suite/Sync.h"

namespace agent {
namespace {

bool IsMode(int64_t mode) {
    return mode >= 0 && mode <= 2;
}

// Makes target current and selects it on the device.
SyncPlan Select(int32_t target, int currentMode, int32_t savedMode) {
    SyncPlan plan;
    plan.savedMode = savedMode;
    if (!IsMode(target)) {
        return plan;
    }
    if (target != currentMode) {
        plan.switchTo = target;
    }
    plan.selectMode = target;
    return plan;
}

SyncPlan Temporary(int32_t value, int currentMode, int32_t savedMode) {
    if (value == suite::kSwitchEnded) {
        // An end without a start is ignored.
        return savedMode == kNoSavedMode ? SyncPlan{{}, {}, savedMode}
                                         : Select(savedMode, currentMode, kNoSavedMode);
    }
    if (!IsMode(value - int64_t{1})) {
        return SyncPlan{{}, {}, savedMode};
    }
    const int32_t target = value - 1;
    return Select(target, currentMode, savedMode == kNoSavedMode ? currentMode : savedMode);
}

} // namespace

SyncPlan PlanSyncRequest(int32_t category, int32_t value, int currentMode, int32_t savedMode) {
    switch (category) {
    case suite::kSyncMode:
    case suite::kSyncModeAlias:
        return Select(value, currentMode, savedMode);
    case suite::kSyncTemporaryMode:
        return Temporary(value, currentMode, savedMode);
    default:
        return SyncPlan{{}, {}, savedMode};
    }
}

} // namespace agent
