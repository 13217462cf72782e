#pragma once

#include <cstdint>
#include <string_view>

// The registered broadcast by which the device programs of the family keep one another in step,
// and the categories (its wParam) this suite sends or answers.
namespace suite {

inline constexpr std::u16string_view kSyncMessageName = u"Halvra_DEV_SYNC";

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

} // namespace suite
