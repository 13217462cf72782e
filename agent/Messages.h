#pragma once

#include <cstdint>
#include <string_view>

// The agent's private window messages and the titles of the windows it talks to. Every program
// of the suite uses these numbers and titles.
namespace agent {

// Accepted by the agent window.
inline constexpr uint32_t kMsgFullUpload = 0x650;      // also posted to the wait dialog when done
inline constexpr uint32_t kMsgDeviceEvent = 0x656;     // wParam r3, lParam (r2 << 16) | r1
inline constexpr uint32_t kMsgBrightnessQuery = 0x659; // wParam mode
inline constexpr uint32_t kMsgLaunchProgram = 0x660;   // wParam table, lParam key index
inline constexpr uint32_t kMsgBrightness = 0x670;      // wParam level; also posted to the page
inline constexpr uint32_t kMsgDevicePlug = 0x5401;     // lParam 1 connected, 0 removed
inline constexpr uint32_t kMsgResetChannel = 0x900;
// Posted by the agent to the settings page.
inline constexpr uint32_t kMsgModeChanged = 0x658;     // lParam new mode
inline constexpr uint32_t kMsgPollingChanged = 0x65A;  // wParam mode, lParam polling index
inline constexpr uint32_t kMsgRecordingStored = 0x65B; // wParam mode, lParam (G << 16) | index
inline constexpr uint32_t kMsgKeyMode = 0x460;         // wParam 1 N-key, 0 six-key
// Collection notices of the device channel to the device link's window.
inline constexpr uint32_t kMsgCollectionNotice = 0x502;

inline constexpr uint32_t kLinkedProgramTimer = 0x1001;
inline constexpr uint32_t kLinkedProgramPeriodMs = 2000;

inline constexpr std::u16string_view kMutexName = u"HALVRA_MECHANICAL_MUTEX";
inline constexpr std::u16string_view kAgentTitle = u"HALVRA_MECHANICAL_Hid";
inline constexpr std::u16string_view kSyncMessageName = u"Halvra_DEV_SYNC";
inline constexpr std::u16string_view kHubTitle = u"Halvra Customize Software";
inline constexpr std::u16string_view kSettingsPageTitle = u"HALVRA_MECHANICAL_Configuare";
inline constexpr std::u16string_view kTrayTitle = u"Halvra Customize Software TrayNotifier";
inline constexpr std::u16string_view kTrayProgram = u"TrayNotifier.exe";
inline constexpr std::u16string_view kWaitDialogTitle = u"DLGLoading";
// The plug-in's tool windows, closed when the keyboard is removed.
inline constexpr std::u16string_view kToolWindowTitles[] = {
    u"Launch_Program", u"OstrelMacro", u"OSTREL_SingleKey_Dlg", u"ManageProfile"};

} // namespace agent
