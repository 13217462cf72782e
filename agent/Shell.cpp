/*
 * Runs two desktop actions for the agent. It changes the X11 keyboard auto-repeat delay over a
 * display connection opened and closed on each call. It also starts programs as detached
 * processes.
 */
#include "agent/Shell.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace agent {
namespace {

constexpr unsigned kDelayStepMs = 250;

std::optional<std::string> ExistingProgram(std::u16string_view path) {
    if (platform::path::file_exists(path)) {
        return platform::path::native(path);
    }
    if (platform::ends_with_no_case(path, u".exe")) {
        // "tool.exe" is tried as "tool", with the extension's four characters cut off.
        const std::u16string_view bare = path.substr(0, path.size() - 4);
        if (platform::path::file_exists(bare)) {
            return platform::path::native(bare);
        }
    }
    return std::nullopt;
}

} // namespace

void SetKeyboardRepeatDelay(int level) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    unsigned delay = 0;
    unsigned interval = 0;
    if (XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval)) {
        // Level 1 gives 250 × 2 = 500 ms; out-of-range levels are clamped, so 7 gives 1000 ms.
        const unsigned clamped = static_cast<unsigned>(std::clamp(level, 0, 3));
        XkbSetAutoRepeatRate(display, XkbUseCoreKbd, kDelayStepMs * (clamped + 1), interval);
        // XSync waits until the server has handled the change before the display is closed.
        XSync(display, False);
    }
    XCloseDisplay(display);
}

bool StartProgram(std::u16string_view path) {
    const auto program = ExistingProgram(path);
    if (!program) {
        return false;
    }
    // Two forks: the program's parent ends at once, so it never waits on the agent as a child.
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // A new session detaches the grandchild from the agent's session and terminal.
        setsid();
        if (fork() == 0) {
            execl(program->c_str(), program->c_str(), static_cast<char*>(nullptr));
        }
        _exit(0);
    }
    int status = 0;
    // Reaping the short-lived child leaves no zombie behind.
    waitpid(child, &status, 0);
    return true;
}

} // namespace agent
