#pragma once

#include "platform/window/WindowObserver.h"

#include <functional>

namespace platform {

// Hands a notice to every window observer, in the order they were added (window layer only).
void notify_observers(const std::function<void(WindowObserver&)>& notice);

} // namespace platform
