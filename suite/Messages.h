#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The private window messages of the whole suite: every number a program posts or sends to
// another program's windows, or between its own windows, above the standard range. Every
// number is listed once in kPrivateMessages, and the build fails when two names share one.
namespace suite {

// Accepted by the agent window.
inline constexpr uint32_t kMsgFullUpload = 0x650;      // also posted to the wait dialog when done
inline constexpr uint32_t kMsgDeviceEvent = 0x656;     // wParam r3, lParam (r2 << 16) | r1
inline constexpr uint32_t kMsgBrightnessQuery = 0x659; // wParam mode
inline constexpr uint32_t kMsgLaunchProgram = 0x660;   // wParam table, lParam key index
inline constexpr uint32_t kMsgBrightness = 0x670;      // wParam level; also posted to the page
inline constexpr uint32_t kMsgResetChannel = 0x900;
// A restore replaced the settings files: the agent reloads and uploads them (as for 0x650, but
// no wait dialog hears of it), and the settings page reads its working and saved copies anew.
inline constexpr uint32_t kMsgSettingsRestored = 0x65C;
// Posted by the agent to the settings page.
inline constexpr uint32_t kMsgModeChanged = 0x658;     // lParam new mode
inline constexpr uint32_t kMsgPollingChanged = 0x65A;  // wParam mode, lParam polling index
inline constexpr uint32_t kMsgRecordingStored = 0x65B; // wParam mode, lParam (G << 16) | index
inline constexpr uint32_t kMsgKeyMode = 0x460;         // wParam 1 N-key, 0 six-key
// Accepted by the hub: lParam below 0 shows the previous plugged device, else the next.
inline constexpr uint32_t kMsgSwitchDevice = 0x5400;
// The set of devices or a device's presence changed: from the device link to the agent window
// (lParam 1 connected, 0 removed), from the agent to the hub and the tray program.
inline constexpr uint32_t kMsgDevicePlug = 0x5401;
// The tray program's icon to its window when clicked: wParam button, lParam screen point.
inline constexpr uint32_t kMsgTrayIconClick = 0x5402;
// Collection notices of the device channel to the device link's window.
inline constexpr uint32_t kMsgCollectionNotice = 0x502;
// Skinned buttons to their parents while a function is dragged over them and dropped.
inline constexpr uint32_t WM_FUNC_DRAG_OVER = 0x4E3;
inline constexpr uint32_t WM_FUNC_DRAG_FINISHED = 0x4E4;
inline constexpr uint32_t WM_FUNC_DROP = 0x591;
// The plug-in's list pop-up to its opener: wParam the picked row.
inline constexpr uint32_t kMsgProfilePicked = 0x505;
// The function panel's category menu to the panel: lParam the category code in the high word.
inline constexpr uint32_t kMsgCategoryPicked = 0x501;
// The wait dialog's animation thread to the dialog: show the next frame.
inline constexpr uint32_t kMsgNextFrame = 0x651;
// The input hook library to the window that installed its hooks: a key transition (wParam
// virtual key, lParam bit 7 release and bit 0 extended key) and a mouse button transition
// (wParam the button's mouse message, 0x201 … 0x208).
inline constexpr uint32_t kMsgHookKey = 0x40A;
inline constexpr uint32_t kMsgHookMouseButton = 0x1401;

// Every private number above, once.
inline constexpr uint32_t kPrivateMessages[] = {
    kMsgFullUpload,       kMsgDeviceEvent,     kMsgBrightnessQuery,   kMsgLaunchProgram,
    kMsgBrightness,       kMsgResetChannel,    kMsgModeChanged,       kMsgPollingChanged,
    kMsgRecordingStored,  kMsgKeyMode,         kMsgSwitchDevice,      kMsgDevicePlug,
    kMsgCollectionNotice, WM_FUNC_DRAG_OVER,   WM_FUNC_DRAG_FINISHED, WM_FUNC_DROP,
    kMsgProfilePicked,    kMsgCategoryPicked,  kMsgNextFrame,         kMsgTrayIconClick,
    kMsgHookKey,          kMsgHookMouseButton, kMsgSettingsRestored,
};

// The first number after the standard messages, and the first of the registered ones.
inline constexpr uint32_t kFirstPrivateMessage = 0x400;
inline constexpr uint32_t kFirstRegisteredMessage = 0xC000;

// True when every number lies in the private range and none appears twice.
constexpr bool AllPrivateAndDistinct(std::span<const uint32_t> numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] <= kFirstPrivateMessage || numbers[i] >= kFirstRegisteredMessage) {
            return false;
        }
        for (size_t j = i + 1; j < numbers.size(); ++j) {
            if (numbers[i] == numbers[j]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(AllPrivateAndDistinct(kPrivateMessages),
              "a private message number is used twice or lies outside the private range");

} // namespace suite
