#pragma once

#include "platform/desktop/DesktopBackend.h"

#include <mutex>
#include <string>

namespace platform::desktop {

// Every program in one process: the integration tests run the agent, the hub and the plug-in
// side by side on this backend.
class InProcessDesktop final : public DesktopBackend {
public:
    WindowHandle find_window(std::u16string_view title) override;
    WindowHandle find_child(WindowHandle parent, std::u16string_view title) override;
    bool post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) override;
    void broadcast(uint32_t message, WParam wparam, LParam lparam) override;
    bool activate(WindowHandle window) override;
    uint32_t register_message(std::u16string_view name) override;

private:
    std::mutex mutex_;
    std::string names_;
};

} // namespace platform::desktop
