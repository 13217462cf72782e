#pragma once

#include "platform/desktop/NamedMutex.h"

#include <memory>
#include <string>
#include <string_view>

// The DeviceHub program: one instance per user, which shows the hub window until it closes.
class CDeviceHubApp {
public:
    // Runs the hub with its skin and plug-in search starting in program_folder; answers the
    // exit code. A second instance brings the running hub to the front and ends at once
    // without a window.
    int Run(std::u16string_view program_folder);

private:
    bool TakeMutex();
    static void BringRunningHubToFront();

    std::unique_ptr<platform::desktop::NamedMutex> mutex_;
};
