/*
 * Finds which mode's profile links the foreground executable. It takes the file name of each
 * stored path and compares it with the executable name. Empty and excluded names are rejected
 * first.
 */
#include "agent/LinkedPrograms.h"

#include "platform/base/Text.h"
#include "platform/system/Processes.h"

namespace agent {
namespace {

constexpr std::u16string_view kExcludedPrograms[] = {u"OSD.exe", u"vorna.exe"};

} // namespace

std::u16string_view ProgramFileName(std::u16string_view path) {
    const size_t separator = path.find_last_of(u"/\\");
    // "C:\Apps\tool.exe" gives "tool.exe", and a path without a separator is returned whole.
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

bool IsExcludedProgram(std::u16string_view exe_name) {
    for (std::u16string_view excluded : kExcludedPrograms) {
        // Excluded names are compared with the same function used for linked names.
        if (platform::processes::same_program(excluded, exe_name)) {
            return true;
        }
    }
    return false;
}

std::optional<int> MatchLinkedProgram(const LinkedProgramTable& table,
                                      std::u16string_view exe_name) {
    if (exe_name.empty() || IsExcludedProgram(exe_name)) {
        return std::nullopt;
    }
    // Modes form the outer loop, so a program linked in two modes gives the lower mode.
    for (size_t mode = 0; mode < kModeCount; ++mode) {
        for (const auto& path : table[mode]) {
            const std::u16string_view name = ProgramFileName(platform::array_text(path));
            if (platform::processes::same_program(name, exe_name)) {
                return static_cast<int>(mode);
            }
        }
    }
    return std::nullopt;
}

} // namespace agent
