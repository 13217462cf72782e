#pragma once

#include <string_view>

// The titles by which the suite's programs find one another's windows, and the names of their
// single-instance mutexes.
namespace suite {

inline constexpr std::u16string_view kAgentTitle = u"HALVRA_MECHANICAL_Hid";
inline constexpr std::u16string_view kAgentMutexName = u"HALVRA_MECHANICAL_MUTEX";
inline constexpr std::u16string_view kHubTitle = u"Halvra Customize Software";
inline constexpr std::u16string_view kHubMutexName = u"Halvra Customize Software_DeviceHub";
// The plug-in's settings page, a child window of the hub.
inline constexpr std::u16string_view kSettingsPageTitle = u"HALVRA_MECHANICAL_Configuare";
inline constexpr std::u16string_view kWaitDialogTitle = u"DLGLoading";
inline constexpr std::u16string_view kTrayTitle = u"Halvra Customize Software TrayNotifier";
inline constexpr std::u16string_view kTrayProgram = u"TrayNotifier.exe";
// The plug-in's tool windows, closed when the keyboard is removed.
inline constexpr std::u16string_view kSingleKeyTitle = u"OSTREL_SingleKey_Dlg";
inline constexpr std::u16string_view kToolWindowTitles[] = {u"Launch_Program", u"OstrelMacro",
                                                            kSingleKeyTitle, u"ManageProfile"};

} // namespace suite
