#pragma once

#include <cstdint>

// The kinds of the plug-in's warning dialog: each is one picture with its message and buttons
// (kinds 1 to 4 and 9 ask OK or Cancel, the others tell with OK alone).
namespace suite::warning {

inline constexpr int32_t kGroupCopyExists = 0;
inline constexpr int32_t kDeleteGroup = 1;
inline constexpr int32_t kDeleteMacro = 2;
inline constexpr int32_t kDeleteProfile = 3;
inline constexpr int32_t kResetProfile = 4;
inline constexpr int32_t kFileUnreadable = 6;
inline constexpr int32_t kOperationFailed = 7;
inline constexpr int32_t kNameExists = 8;
// A key page refused an eleventh macro key.
inline constexpr int32_t kMacroKeyLimit = 10;
// A name or path the settings files cannot hold whole.
inline constexpr int32_t kNameUnusable = 12;
// Recording needs the macro's name first.
inline constexpr int32_t kMacroNameRequired = 13;

} // namespace suite::warning
