/*
 * Finds suite windows by title and posts messages to them through the desktop layer. The settings
 * page is found as a child of the hub window.
 */
#include "agent/Peers.h"

#include "platform/desktop/Desktop.h"
#include "platform/window/MessageNumbers.h"
#include "suite/Titles.h"

namespace desktop = platform::desktop;

namespace agent {

bool WindowExists(std::u16string_view title) {
    return static_cast<bool>(desktop::find_window(title));
}

bool PostToWindow(std::u16string_view title, uint32_t message, platform::WParam wparam,
                  platform::LParam lparam) {
    return desktop::post_to(title, message, wparam, lparam);
}

bool PostToSettingsPage(uint32_t message, platform::WParam wparam, platform::LParam lparam) {
    const platform::WindowHandle hub = desktop::find_window(suite::kHubTitle);
    // Without a hub, page stays null, nothing is posted and false is returned. False is also
    // returned when the post fails.
    const platform::WindowHandle page =
        hub ? desktop::find_child(hub, suite::kSettingsPageTitle) : hub;
    return page && desktop::post(page, message, wparam, lparam);
}

void CloseToolWindows() {
    for (std::u16string_view title : suite::kToolWindowTitles) {
        // The result of each post is ignored.
        PostToWindow(title, platform::msg::close);
    }
}

} // namespace agent
