#pragma once

#include "platform/window/FileDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Asks with zenity's file chooser, keeping the calling thread's windows alive while it runs.
// nullopt when zenity cannot be run; otherwise the choice (nullopt inside: cancelled).
std::optional<std::optional<std::u16string>> choose_with_zenity(const FileDialogOptions& options,
                                                                bool save);
// zenity's arguments for the options (without the program name).
std::vector<std::string> zenity_arguments(const FileDialogOptions& options, bool save);

} // namespace platform
