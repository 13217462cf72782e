#pragma once

#include <cstdint>

// The contract of the input hook library "InputHook" ("InputHook.so" beside the plug-in): six
// functions with C linkage, looked up by name. A window crosses as the opaque address of the
// platform window object, as in the plug-in contract; the hook posts suite::kMsgHookKey and
// suite::kMsgHookMouseButton to it.
namespace platform::input_hook {

// Nothing throws across the library's boundary: an exception there ends the process at once.
extern "C" {
using InstallHookFn = void(void* window) noexcept;
using RemoveHookFn = void() noexcept;
using EnableHookFn = void(int32_t enabled) noexcept;
}

inline constexpr const char* kInstallHook = "installhook";
inline constexpr const char* kRemoveHook = "removehook";
inline constexpr const char* kInstallMouseHook = "installmousehook";
inline constexpr const char* kRemoveMouseHook = "removemousehook";
inline constexpr const char* kEnableHook = "enablehook";
inline constexpr const char* kEnableMouseHook = "enablemousehook";

// The flags of a key message (its lParam): a release, and a key whose scan code has the 0xE0
// prefix. 0 and 1 are presses, 0x80 and 0x81 releases.
inline constexpr intptr_t kReleasedFlag = 0x80;
inline constexpr intptr_t kExtendedFlag = 0x01;

// The name the users load the library by, from their own folder.
inline constexpr const char16_t* kLibraryName = u"InputHook.dll";

} // namespace platform::input_hook
