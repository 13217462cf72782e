#include "agent/Peers.h"

#include "agent/Messages.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/WindowRegistry.h"

namespace agent {
namespace {

platform::WindowHandle FindWindow(std::u16string_view title, platform::WindowHandle parent = {}) {
    for (const auto& info : platform::WindowRegistry::instance().snapshot()) {
        if (info.parent == parent && info.title == title) {
            return info.handle;
        }
    }
    return {};
}

} // namespace

bool WindowExists(std::u16string_view title) {
    return static_cast<bool>(FindWindow(title));
}

bool PostToWindow(std::u16string_view title, uint32_t message, platform::WParam wparam,
                  platform::LParam lparam) {
    const platform::WindowHandle window = FindWindow(title);
    return window && platform::post_message(window, message, wparam, lparam);
}

bool PostToSettingsPage(uint32_t message, platform::WParam wparam, platform::LParam lparam) {
    const platform::WindowHandle hub = FindWindow(kHubTitle);
    const platform::WindowHandle page = hub ? FindWindow(kSettingsPageTitle, hub) : hub;
    return page && platform::post_message(page, message, wparam, lparam);
}

void CloseToolWindows() {
    for (std::u16string_view title : kToolWindowTitles) {
        PostToWindow(title, platform::msg::close);
    }
}

} // namespace agent
