#pragma once

#include "platform/devchannel/Channel.h"
#include "platform/window/Message.h"

// Collection notices as window messages: each notice is sent to the window with the message
// number, wParam 1 and lParam pointing at the record, which lives for the duration of the send.
namespace platform::devchannel {

// On the window's thread the send is a direct call; from the channel's notice thread the
// window's thread runs it at its next look at its queue while the notice thread waits.
NoticeSink notices_to_window(WindowHandle window);

// Starts the process channel with the notices sent to the window (the agent's form of start).
int start(WindowHandle window, uint32_t message, uint32_t reserved = 0);

} // namespace platform::devchannel
