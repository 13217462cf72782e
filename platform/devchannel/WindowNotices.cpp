/*
 * Turns the channel's notices into window messages, and offers the channel's start() with a window
 * as the notice target.
 */
#include "platform/devchannel/WindowNotices.h"

#include "platform/devchannel/DevChannel.h"
#include "platform/window/Dispatch.h"

namespace platform::devchannel {

NoticeSink notices_to_window(WindowHandle window) {
    return [window](uint32_t message, std::span<const _DEVICE_STATE> notices) {
        // Each record is copied into a local, so lParam points at storage that lives for that
        // send; an empty span sends nothing.
        for (_DEVICE_STATE record : notices) {
            send_message(window, message, 1, reinterpret_cast<LParam>(&record));
        }
    };
}

int start(WindowHandle window, uint32_t message, uint32_t reserved) {
    return start(notices_to_window(window), message, reserved);
}

} // namespace platform::devchannel
