#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <string_view>

// The windows of the other programs the agent talks to, found by title each time a message is
// sent. A post to a window that does not exist is skipped (false).
namespace agent {

bool WindowExists(std::u16string_view title);
// Posts to the top-level window with the title.
bool PostToWindow(std::u16string_view title, uint32_t message, platform::WParam wparam = 0,
                  platform::LParam lparam = 0);
// Posts to the plug-in's settings page, the child window of the hub.
bool PostToSettingsPage(uint32_t message, platform::WParam wparam = 0, platform::LParam lparam = 0);
// Asks the plug-in's tool windows to close.
void CloseToolWindows();

} // namespace agent
