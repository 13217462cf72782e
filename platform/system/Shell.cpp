/*
 * Starts programs and opens documents without keeping them as children. spawn_detached forks a
 * middle process that calls setsid and forks again, then exits at once, so the caller only ever
 * waits for that short-lived process. A close-on-exec pipe brings the grandchild's errno back when
 * exec fails, and end of file on it means the exec went through. open chooses the route: a
 * .desktop file resolves to its program through desktop_entry and find_on_path, an executable file
 * starts directly, and anything else goes to xdg-open.
 */
#include "platform/system/Shell.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/DesktopEntry.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform::shell {
namespace {

// Only a regular file with execute permission for this process counts, so a folder with its
// execute bit set is rejected.
bool is_executable_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The started program's own child, in a session of its own: once the middle process ends it
// belongs to init, so nobody has to wait for it. A pipe closed by the exec tells whether the
// exec worked.
void exec_grandchild(std::vector<char*>& args, bool search_path, int report) {
    if (fork() == 0) {
        search_path ? execvp(args[0], args.data()) : execv(args[0], args.data());
        const int error = errno;
        // The pipe's write end is still open here only because exec failed, so this errno tells
        // the parent that the start did not happen.
        [[maybe_unused]] const auto written = write(report, &error, sizeof error);
        _exit(127);
    }
    _exit(0);
}

// words is taken by value so the char pointers collected in args stay valid through both forks.
bool spawn_detached(std::vector<std::string> words, bool search_path) {
    std::vector<char*> args;
    for (auto& word : words) {
        args.push_back(word.data());
    }
    args.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        exec_grandchild(args, search_path, report[1]);
    }
    close(report[1]);
    // Starts non-zero so that a failed fork, which skips waitpid, still counts as a failure.
    int status = 1;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    int error = 0;
    // Blocks until every write end is gone: 0 bytes after the grandchild's exec closed it, a
    // positive count when it reported errno.
    const ssize_t failed = read(report[0], &error, sizeof error);
    close(report[0]);
    if (child <= 0 || status != 0 || failed > 0) {
        log::warning("shell: cannot start " + words[0]);
        return false;
    }
    return true;
}

std::string find_on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        // With no ':' left, find returns npos and end becomes the rest's length; an empty entry,
        // such as the middle of "/a::/b", gives end 0 and is skipped.
        const size_t end = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, end)) + "/" + program;
        if (end > 0 && is_executable_file(candidate)) {
            return candidate;
        }
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    // A name not found in any folder comes back unchanged.
    return program;
}

} // namespace

bool start_program(std::u16string_view path) {
    std::string file = path::native(path);
    // Example: "app.exe" with no such file but an executable "app" beside it starts "app".
    if (!is_executable_file(file) && ends_with_no_case(path, u".exe")) {
        file.resize(file.size() - 4);
    }
    if (!is_executable_file(file)) {
        log::warning("shell: no program at " + file);
        return false;
    }
    return spawn_detached({file}, false);
}

bool open_document(std::u16string_view target) {
    return spawn_detached({"xdg-open", utf16_to_utf8(target)}, true);
}

bool open(std::u16string_view target) {
    if (equals_no_case(path::extension_of(target), u".desktop")) {
        const auto program = resolve_shortcut(target);
        return program && start_program(*program);
    }
    const std::string file = path::native(target);
    if (is_executable_file(file) || (ends_with_no_case(target, u".exe") &&
                                     is_executable_file(file.substr(0, file.size() - 4)))) {
        return start_program(target);
    }
    return open_document(target);
}

std::optional<std::u16string> resolve_shortcut(std::u16string_view path) {
    std::ifstream file(path::native(path), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string contents(std::istreambuf_iterator<char>(file), {});
    const auto program = desktop_entry::program_of(contents);
    if (!program) {
        return std::nullopt;
    }
    return path::from_native(program->find('/') == std::string::npos ? find_on_path(*program)
                                                                     : *program);
}

} // namespace platform::shell
