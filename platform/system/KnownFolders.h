#pragma once

#include <string>

// Folders the system asks the platform for. Every folder returned ends in a separator.
namespace platform::folders {

// The roaming application-data folder: $XDG_CONFIG_HOME, else ~/.config; created when missing.
// Empty when it cannot be found or created.
std::u16string roaming_app_data();
// The system-wide configuration folder: the first folder of $XDG_CONFIG_DIRS, else /etc/xdg.
std::u16string system_config();
// The user's desktop: XDG_DESKTOP_DIR of ~/.config/user-dirs.dirs, else ~/Desktop, else home.
std::u16string desktop();
// A private folder for locks and sockets: $XDG_RUNTIME_DIR, else /tmp/halvra-<uid>/ (created).
std::u16string runtime();
// The folder of the running program.
std::u16string module_folder();
// The folder of the program or shared library that holds the given address (dladdr), so a
// plug-in finds the files that lie beside it.
std::u16string module_folder_of(const void* address);

} // namespace platform::folders
