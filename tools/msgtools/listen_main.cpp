// halvra-listen: a hidden window with a given title that prints every message it receives.
#include "MessageArgs.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/NamedMutex.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"
#include "suite/Version.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

// Printed to standard error whenever read_options fails; the line format it shows is the one print
// writes.
constexpr const char* kUsage =
    "usage: halvra-listen [--child CHILD_TITLE] [--register NAME]... [--forward TITLE]\n"
    "                     [--mutex NAME] [--quiet] TITLE\n"
    "Makes a hidden window titled TITLE (and a child window titled CHILD_TITLE) and prints one\n"
    "line for each message they receive:\n"
    "  window=top|child message=0x0650 wparam=0 lparam=-1 [name=NAME]\n"
    "--forward posts every private or registered message on to the window titled TITLE.\n"
    "--mutex makes it a single instance: while another holds the named mutex it ends at once\n"
    "with status 3 and makes no window.\n"
    "It prints \"ready\" once its windows exist and ends when its window is closed.\n";

// Each pointer points into argv and is null when its option is absent; names maps each message
// number given by --register to the text typed, for the name= field.
struct Options {
    const char* title = nullptr;
    const char* child = nullptr;
    const char* forward = nullptr;
    const char* mutex = nullptr;
    bool quiet = false;
    std::map<uint32_t, std::string> names;
};

// Value options need a following argument, so a trailing "--child" falls to the dash test and
// fails. Any other dashed word, or a second bare word after the title, also fails, as does a
// missing title. --register registers its name while parsing.
bool read_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--child") == 0 && has_value) {
            options.child = argv[++i];
        } else if (std::strcmp(argv[i], "--forward") == 0 && has_value) {
            options.forward = argv[++i];
        } else if (std::strcmp(argv[i], "--mutex") == 0 && has_value) {
            options.mutex = argv[++i];
        } else if (std::strcmp(argv[i], "--register") == 0 && has_value) {
            const auto number = msgtools::parse_message(argv[++i]);
            if (!number) {
                return false;
            }
            options.names[*number] = argv[i];
        } else if (std::strcmp(argv[i], "--quiet") == 0) {
            options.quiet = true;
        } else if (argv[i][0] == '-' || options.title) {
            return false;
        } else {
            options.title = argv[i];
        }
    }
    return options.title != nullptr;
}

// One class serves both the top and the child window. Each window keeps a reference to the shared
// Options, which main keeps alive through the message loop, plus its label for the window= field.
class ListenWindow : public platform::Window {
public:
    ListenWindow(const Options& options, const char* label) : options_(options), label_(label) {}

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        // Creation and destruction messages are left out of the printout and the forwarding; every
        // message still reaches the base window procedure.
        if (message != platform::msg::create && message != platform::msg::destroy) {
            print(message, wparam, lparam);
            forward(message, wparam, lparam);
        }
        return Window::window_proc(message, wparam, lparam);
    }

private:
    void print(uint32_t message, platform::WParam wparam, platform::LParam lparam) const {
        if (options_.quiet) {
            return;
        }
        const auto name = options_.names.find(message);
        // wparam is printed unsigned and lparam signed, so an lparam of -1 prints as -1, as in the
        // usage example.
        std::printf("window=%s message=0x%04x wparam=%" PRIuPTR " lparam=%" PRIdPTR "%s%s\n",
                    label_, message, wparam, lparam, name == options_.names.end() ? "" : " name=",
                    name == options_.names.end() ? "" : name->second.c_str());
        // The flush makes each line visible at once to a program reading through a pipe, where
        // stdout would otherwise be buffered.
        std::fflush(stdout);
    }

    void forward(uint32_t message, platform::WParam wparam, platform::LParam lparam) const {
        // Only messages from msg::user upward are forwarded, and the target window is looked up by
        // its title on every post.
        if (options_.forward && message >= platform::msg::user) {
            platform::desktop::post_to(platform::utf8_to_utf16(options_.forward), message, wparam,
                                       lparam);
        }
    }

    const Options& options_;
    const char* label_;
};

} // namespace

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "halvra-listen"))
        return 0;
    Options options;
    // Runs before read_options, whose --register handling already calls register_message; either
    // failure exits with 2.
    if (!platform::desktop::use_x11()) {
        return 2;
    }
    if (!read_options(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The optional holds the mutex until main returns; if another process holds it, the program
    // ends with 3 before any window exists.
    std::optional<platform::desktop::NamedMutex> instance;
    if (options.mutex) {
        instance.emplace(platform::utf8_to_utf16(options.mutex));
        if (instance->state() == platform::desktop::NamedMutex::State::held_elsewhere) {
            return 3;
        }
    }
    ListenWindow top(options, "top");
    ListenWindow child(options, "child");
    if (!top.create(nullptr, platform::utf8_to_utf16(options.title), platform::Rect{}) ||
        (options.child &&
         !child.create(&top, platform::utf8_to_utf16(options.child), platform::Rect{}))) {
        return 1;
    }
    // Destroying the top window ends the message loop, whose result becomes the exit status.
    top.set_quit_on_destroy(true);
    std::puts("ready");
    std::fflush(stdout);
    const int status = platform::run_message_loop();
    platform::desktop::set_backend(nullptr);
    return status;
}
