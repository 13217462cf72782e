#pragma once

#include <string_view>

// The titles by which the suite's programs find one another's windows, and the names of their
// single-instance mutexes.
namespace suite {

inline constexpr std::u16string_view kAgentTitle = u"HALVRA_MECHANICAL_Hid";
inline constexpr std::u16string_view kAgentMutexName = u"HALVRA_MECHANICAL_MUTEX";
inline constexpr std::u16string_view kHubTitle = u"Halvra Customize Software";
// The name a person knows the hub by (task bars, window lists), as its menu entry names it.
inline constexpr std::u16string_view kHubCaption = u"Halvra";
inline constexpr std::u16string_view kHubMutexName = u"Halvra Customize Software_DeviceHub";
// The plug-in's settings page, a child window of the hub.
inline constexpr std::u16string_view kSettingsPageTitle = u"HALVRA_MECHANICAL_Configuare";
inline constexpr std::u16string_view kWaitDialogTitle = u"DLGLoading";
inline constexpr std::u16string_view kTrayTitle = u"Halvra Customize Software TrayNotifier";
inline constexpr std::u16string_view kTrayProgram = u"TrayNotifier.exe";
inline constexpr std::u16string_view kTrayMutexName = u"Halvra Customize Software TrayNotifier";
// The tray program's on-screen notice and its icon menu.
inline constexpr std::u16string_view kNoticeTitle = u"Halvra Customize Software Notice";
inline constexpr std::u16string_view kTrayMenuTitle = u"Halvra Customize Software Tray Menu";
// The program the tray menu opens, and the folders it lives in beside the tray program's folder
// (an install's lib/halvra/DeviceHub, the build's stage/DeviceHub).
inline constexpr std::u16string_view kHubProgram = u"DeviceHub";
inline constexpr std::u16string_view kHubFolders[] = {u"DeviceHub"};
// The agent, which the hub starts when it is not running, and the folder it lives in beside the
// hub's folder (an install's lib/halvra/BoardAgent).
inline constexpr std::u16string_view kAgentProgram = u"BoardAgent";
inline constexpr std::u16string_view kAgentFolders[] = {u"BoardAgent"};
// The plug-in's profile manager, one of its tool windows.
inline constexpr std::u16string_view kProfileManagerTitle = u"ManageProfile";
// The plug-in's tool windows, closed when the keyboard is removed.
inline constexpr std::u16string_view kSingleKeyTitle = u"OSTREL_SingleKey_Dlg";
inline constexpr std::u16string_view kLaunchProgramTitle = u"Launch_Program";
// The plug-in's macro editor.
inline constexpr std::u16string_view kMacroEditorTitle = u"OstrelMacro";
inline constexpr std::u16string_view kToolWindowTitles[] = {kLaunchProgramTitle, kMacroEditorTitle,
                                                            kSingleKeyTitle, kProfileManagerTitle};

} // namespace suite
