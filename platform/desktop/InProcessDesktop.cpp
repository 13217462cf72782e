/*
 * Serves every program in one process: lookups, posts, broadcasts and activation go straight to
 * the local window helpers, and registered names are kept in one line-feed list guarded by a
 * mutex.
 */
#include "platform/desktop/InProcessDesktop.h"

#include "platform/desktop/LocalWindows.h"
#include "platform/desktop/MessageNames.h"
#include "platform/window/Dispatch.h"

namespace platform::desktop {

WindowHandle InProcessDesktop::find_window(std::u16string_view title) {
    return local::find_top_level(title);
}

WindowHandle InProcessDesktop::find_child(WindowHandle parent, std::u16string_view title) {
    return local::find_descendant(parent, title);
}

bool InProcessDesktop::post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    return post_message(window, message, wparam, lparam);
}

void InProcessDesktop::broadcast(uint32_t message, WParam wparam, LParam lparam) {
    local::post_to_top_levels(message, wparam, lparam);
}

bool InProcessDesktop::activate(WindowHandle window) {
    return local::activate(window);
}

uint32_t InProcessDesktop::register_message(std::u16string_view name) {
    const auto entry = names::list_entry(name);
    if (!entry) {
        return 0;
    }
    // Lookup and append sit under one lock, so two threads registering the same name get one entry
    // and one number.
    std::lock_guard lock(mutex_);
    auto position = names::position_in(names_, *entry);
    if (!position) {
        // Appending and then searching again returns the first occurrence; e.g. a third distinct
        // name lands at position 2 and gets 0xC002.
        names_ += *entry + '\n';
        position = names::position_in(names_, *entry);
    }
    return names::number_for(*position);
}

} // namespace platform::desktop
