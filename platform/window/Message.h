#pragma once

#include "platform/window/Geometry.h"

#include <cstdint>
#include <functional>

namespace platform {

// The two message parameters: the first unsigned, the second signed, both pointer-sized.
using WParam = uintptr_t;
using LParam = intptr_t;
// What a window procedure answers.
using LResult = intptr_t;

// Names a window without pointing at it. A handle whose window is gone stays safe to use: posts
// and sends to it are skipped. Handles of this process count up from 1 and are never reused;
// the desktop layer marks handles of windows in other programs with the top bit.
struct WindowHandle {
    uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(const WindowHandle&, const WindowHandle&) = default;
};

// A message as it waits in a queue and reaches the pre-translation step.
struct Message {
    WindowHandle window;
    uint32_t message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    // Tick count of the process clock when the message was queued.
    uint32_t time = 0;
    // Cursor position when it was queued, where the display layer knows it.
    Point point;
};

} // namespace platform

template <>
struct std::hash<platform::WindowHandle> {
    size_t operator()(const platform::WindowHandle& handle) const noexcept {
        return std::hash<uint64_t>{}(handle.value);
    }
};
