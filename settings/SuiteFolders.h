#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// How the suite's programs find one another wherever the suite is installed: each lives in a
// folder of its own beside the others (an install's lib/halvra/, the build's stage), so another
// program is looked for beside the calling program's folder, then beside the keyboard's plug-in
// folder as its installer registered it, then on $PATH.
namespace settings {

// The keyboard's plug-in folder from its registration; empty when it is not registered.
std::u16string RegisteredKeyboardFolder();

// The program `name` of the suite in one of its folders (named relative to the suite's top
// folder); nothing when it is nowhere.
std::optional<std::u16string> FindSuiteProgram(std::u16string_view name,
                                               std::span<const std::u16string_view> folders);

} // namespace settings
