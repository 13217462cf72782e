#pragma once

#include <cstdint>
#include <span>

// What the agent does with an input report from the keyboard, decided on the channel's thread
// before anything touches the window or the settings.
namespace agent {

struct InputAction {
    enum class Target {
        none,           // ignored, or consumed without effect
        pendingRequest, // bytes 1 … 8 belong to the pending read request
        agentWindow,    // post message (wparam, lparam) to the agent window
        settingsPage,   // post message (wparam, lparam) to the settings page, if it is open
    };
    Target target = Target::none;
    uint32_t message = 0;
    intptr_t wparam = 0;
    intptr_t lparam = 0;
};

// Classifies a report r0 … r8 (shorter reports read as if padded with zero bytes). The first
// matching rule wins: the keyboard's status report, brightness and brightness-query reports,
// pending-request data (reports of length 9 while a request is pending), rollover changes, and
// any other event report (r0 = 8) as message 0x656.
InputAction ClassifyInputReport(std::span<const uint8_t> report, bool request_pending);

} // namespace agent
