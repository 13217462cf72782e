/*
 * Looks for an executable by trying candidate paths in a fixed order: directly inside each anchor
 * folder, then inside each named sibling folder of that anchor's parent, then along the
 * colon-separated $PATH list. The first candidate that passes is_program wins, and is_program
 * accepts only a regular file that the caller may execute.
 */
#include "platform/system/ProgramSearch.h"

#include "platform/base/Path.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {
namespace {

bool is_program(const std::u16string& path) {
    const std::string file = path::native(path);
    // stat follows symbolic links, so a link to a program counts. access then checks execute
    // permission for the real user.
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

std::optional<std::u16string> find_on_path(std::u16string_view name) {
    const char* variable = std::getenv("PATH");
    // When PATH is unset, a fixed default list is searched. When PATH is set but empty, the loop
    // never runs and nothing is found.
    std::string_view folders = variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const size_t end = std::min(folders.find(':'), folders.size());
        // Empty entries are skipped rather than meaning the current folder: "/a::/b" tries only
        // "/a" and "/b".
        if (end > 0) {
            const std::u16string candidate =
                path::join(path::from_native(folders.substr(0, end)), name);
            if (is_program(candidate)) {
                return candidate;
            }
        }
        // The min keeps the last entry from overrunning the view. For "/bin", end is 4, which
        // equals the size, so exactly 4 units are removed.
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::u16string> find_program(std::u16string_view name,
                                           std::span<const std::u16string> anchors,
                                           std::span<const std::u16string_view> siblings) {
    for (const std::u16string& anchor : anchors) {
        if (anchor.empty()) {
            continue;
        }
        if (const std::u16string beside = path::join(anchor, name); is_program(beside)) {
            return beside;
        }
        // Joining ".." makes the siblings folders next to the anchor, as in
        // <anchor>/../<sibling>/<name>.
        const std::u16string top = path::join(anchor, u"..");
        for (const std::u16string_view sibling : siblings) {
            const std::u16string candidate = path::join(path::join(top, sibling), name);
            if (is_program(candidate)) {
                return candidate;
            }
        }
    }
    return find_on_path(name);
}

} // namespace platform::shell
