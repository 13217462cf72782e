/*
 * Turns a launch key's path into the path to open, following a shortcut file to its target.
 */
#include "agent/ProgramLaunch.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/Shell.h"

namespace agent {
namespace {

std::u16string WithoutX86(std::u16string path) {
    constexpr std::u16string_view kX86 = u" (x86)";
    // Each search restarts at the same index after the erase, because the text behind it shifts
    // into place: "/opt/App (x86)/a" becomes "/opt/App/a".
    for (size_t at = path.find(kX86); at != std::u16string::npos; at = path.find(kX86, at)) {
        path.erase(at, kX86.size());
    }
    return path;
}

} // namespace

std::u16string LaunchTarget(std::u16string_view path) {
    if (!platform::equals_no_case(platform::path::extension_of(path), u".desktop")) {
        return std::u16string(path);
    }
    const auto target = platform::shell::resolve_shortcut(path);
    if (!target) {
        return std::u16string(path);
    }
    return platform::path::file_exists(*target) ? *target : WithoutX86(*target);
}

} // namespace agent
