#pragma once

#include "platform/window/MessageLoop.h"

#include <chrono>
#include <thread>

// Pumps this program's messages until the condition holds or five seconds pass.
template <typename Condition>
bool pump_until(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        platform::pump_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
