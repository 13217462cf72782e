// halvra-post: finds a window by title and posts a message to it.
#include "MessageArgs.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "suite/Version.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: halvra-post [--child CHILD_TITLE] TITLE MESSAGE [WPARAM LPARAM]\n"
    "       halvra-post --broadcast MESSAGE [WPARAM LPARAM]\n"
    "MESSAGE is a number (decimal or 0x...) or the name of a registered message.\n"
    "Exit status: 0 posted, 1 no such window, 2 bad arguments or no display.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

struct Request {
    bool broadcast = false;
    const char* child = nullptr;
    const char* title = nullptr;
    std::vector<const char*> rest; // MESSAGE [WPARAM LPARAM]
};

// Reads leading "--" options, then the title unless broadcasting, then the rest. It returns false
// when an unknown option appears, when --child has no following argument, when the rest is not one
// or three words, when a title is given with --broadcast or missing without it, or when --child is
// combined with --broadcast. Example: "--child Edit Main 0x10" gives child Edit, title Main and
// rest {0x10}.
bool read_arguments(int argc, char** argv, Request& request) {
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--broadcast") == 0) {
            request.broadcast = true;
        } else if (std::strcmp(argv[i], "--child") == 0 && i + 1 < argc) {
            request.child = argv[++i];
        } else {
            return false;
        }
    }
    // With no argument left, title stays null and the check below fails.
    if (!request.broadcast && i < argc) {
        request.title = argv[i++];
    }
    request.rest.assign(argv + i, argv + argc);
    const bool counted = request.rest.size() == 1 || request.rest.size() == 3;
    return counted && (request.broadcast != (request.title != nullptr)) &&
           !(request.broadcast && request.child);
}

// Looks up the top-level window by title, and with --child searches that window for the child
// title; a null handle from either lookup is returned unchanged.
platform::WindowHandle find_target(const Request& request) {
    using namespace platform;
    const WindowHandle top = desktop::find_window(utf8_to_utf16(request.title));
    if (!top || !request.child) {
        return top;
    }
    return desktop::find_child(top, utf8_to_utf16(request.child));
}

} // namespace

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "halvra-post"))
        return 0;
    Request request;
    if (!read_arguments(argc, argv, request)) {
        return usage();
    }
    if (!platform::desktop::use_x11()) {
        return 2;
    }
    // rest holds one or three words here, as read_arguments guarantees; with only MESSAGE both
    // parameter texts are passed as nullptr.
    const auto message = msgtools::parse_message(request.rest[0]);
    const auto parameters =
        msgtools::parse_parameters(request.rest.size() == 3 ? request.rest[1] : nullptr,
                                   request.rest.size() == 3 ? request.rest[2] : nullptr);
    if (!message || !parameters) {
        return usage();
    }
    int status = 0;
    // A broadcast leaves status at 0. Only a targeted post can give 1, when no window matches or
    // post returns false.
    if (request.broadcast) {
        platform::desktop::broadcast(*message, parameters->first, parameters->second);
    } else {
        const platform::WindowHandle target = find_target(request);
        status = target && platform::desktop::post(target, *message, parameters->first,
                                                   parameters->second)
                     ? 0
                     : 1;
    }
    platform::desktop::set_backend(nullptr); // sends what is queued before the process ends
    return status;
}
