/*
 * Answers window questions from a snapshot of this process's window registry: title searches over
 * top-level windows or descendants, and posting or activating through the dispatch layer.
 */
#include "platform/desktop/LocalWindows.h"

#include "platform/base/Text.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/WindowRegistry.h"

#include <deque>

namespace platform::desktop::local {

WindowHandle find_top_level(std::u16string_view title) {
    const auto windows = WindowRegistry::instance().snapshot();
    // The snapshot is walked from its end, so the last listed match is returned, which the header
    // treats as the newest.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!window->parent && equals_no_case(window->title, title)) {
            return window->handle;
        }
    }
    return {};
}

WindowHandle find_descendant(WindowHandle parent, std::u16string_view title) {
    if (!parent) {
        return {};
    }
    const auto windows = WindowRegistry::instance().snapshot();
    // Breadth-first queue: each pass scans the whole snapshot for the children of one window, and
    // every child is checked before any grandchild is queued, so a child with the title always
    // wins over a deeper match.
    std::deque<WindowHandle> level{parent};
    while (!level.empty()) {
        const WindowHandle current = level.front();
        level.pop_front();
        for (const auto& window : windows) {
            if (window.parent != current) {
                continue;
            }
            if (equals_no_case(window.title, title)) {
                return window.handle;
            }
            level.push_back(window.handle);
        }
    }
    return {};
}

std::vector<WindowHandle> top_levels() {
    std::vector<WindowHandle> handles;
    for (const auto& window : WindowRegistry::instance().snapshot()) {
        if (!window.parent) {
            handles.push_back(window.handle);
        }
    }
    return handles;
}

bool activate(WindowHandle window) {
    // Null handles, remote handles and windows already gone from the registry are refused before
    // any restore command is sent.
    if (!window || is_remote(window) || !WindowRegistry::instance().exists(window)) {
        return false;
    }
    send_message(window, msg::system_command, msg::restore_command);
    return true;
}

void post_to_top_levels(uint32_t message, WParam wparam, LParam lparam) {
    // The top-levels are collected first and then posted to, so a window made by a handler during
    // the loop is not reached.
    for (const WindowHandle window : top_levels()) {
        post_message(window, message, wparam, lparam);
    }
}

} // namespace platform::desktop::local
