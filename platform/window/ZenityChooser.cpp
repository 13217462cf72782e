/*
 * Runs the zenity file chooser without blocking the program. zenity_arguments turns the dialog
 * options into a command line. choose_with_zenity runs it on a detached thread that captures the
 * chooser's output, while the calling thread spins a nested message loop until that thread is
 * done. The outer nullopt means the chooser could not run. An empty inner value means cancel,
 * failure or a quit request. Otherwise the inner value holds the chosen path.
 */
#include "platform/window/ZenityChooser.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

struct Outcome {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs the program with the arguments and collects what it writes to its standard output.
Outcome run_capturing(const std::vector<std::string>& arguments) {
    Outcome outcome;
    int pipe_ends[2];
    // Both ends are close-on-exec. dup2 clears that flag on the child's standard output, so the
    // child keeps only that descriptor.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return outcome;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    pid_t pid = 0;
    outcome.started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end, or read would never see end-of-file after the child
    // exits.
    close(pipe_ends[1]);
    char buffer[4096];
    for (ssize_t got; outcome.started && (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        outcome.output.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);
    // A failed wait sets status to -1, which later counts as a failed choice.
    if (outcome.started && waitpid(pid, &outcome.status, 0) != pid) {
        outcome.status = -1;
    }
    return outcome;
}

std::string filter_argument(const FileFilter& filter) {
    std::string text = utf16_to_utf8(filter.name) + " |";
    for (const std::u16string& pattern : filter.patterns) {
        text += " " + utf16_to_utf8(pattern);
    }
    // The name "Text" with patterns *.txt and *.md gives "--file-filter=Text | *.txt *.md".
    return "--file-filter=" + text;
}

} // namespace

std::vector<std::string> zenity_arguments(const FileDialogOptions& options, bool save) {
    std::vector<std::string> arguments{"zenity", "--file-selection"};
    if (!options.title.empty()) {
        arguments.push_back("--title=" + utf16_to_utf8(options.title));
    }
    if (save) {
        arguments.push_back("--save");
        if (options.ask_before_overwrite) {
            arguments.push_back("--confirm-overwrite");
        }
    }
    // With no folder the file name alone is passed. With a folder the file name is joined onto it.
    if (!options.folder.empty() || !options.file_name.empty()) {
        const std::u16string start =
            options.folder.empty()
                ? options.file_name
                : path::join(path::with_separator(options.folder), options.file_name);
        arguments.push_back("--filename=" + path::native(start));
    }
    for (const FileFilter& filter : options.filters) {
        arguments.push_back(filter_argument(filter));
    }
    return arguments;
}

std::optional<std::optional<std::u16string>> choose_with_zenity(const FileDialogOptions& options,
                                                                bool save) {
    // Shared, because the detached thread may outlive this call when a quit request ends the wait
    // early.
    auto outcome = std::make_shared<Outcome>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    const auto queue = MessageQueue::current();
    std::thread([outcome, done, queue, arguments = zenity_arguments(options, save)] {
        *outcome = run_capturing(arguments);
        *done = true;
        // The empty call only wakes the loop so it checks done again.
        queue->post_call([] {});
    }).detach();
    // The program's windows keep painting and ticking while the chooser is open.
    if (const auto quit = run_message_loop_until([&] { return done->load(); })) {
        post_quit_message(*quit); // for the outer loop; the choice is dropped
        return std::optional<std::u16string>();
    }
    // Exit status 127 is treated like a failure to start.
    if (!outcome->started || (WIFEXITED(outcome->status) && WEXITSTATUS(outcome->status) == 127)) {
        return std::nullopt;
    }
    std::string path = outcome->output;
    // zenity ends the path with a line break, and only trailing ones are stripped.
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    // A non-zero exit or empty output means no file was chosen.
    if (!WIFEXITED(outcome->status) || WEXITSTATUS(outcome->status) != 0 || path.empty()) {
        return std::optional<std::u16string>();
    }
    return std::optional<std::u16string>(path::from_native(path));
}

} // namespace platform
