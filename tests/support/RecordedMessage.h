#pragma once

#include "platform/window/Message.h"

#include <cstdint>

// One message a test window received, as its window procedure saw it.
struct RecordedMessage {
    uint32_t message;
    platform::WParam wparam;
    platform::LParam lparam;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};
