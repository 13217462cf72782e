#pragma once

#include "platform/window/Window.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

// Tool tips for a set of windows (the tools). The tools relay their messages to it; when the
// pointer rests on a tool for a moment, a small pop-up window shows the tool's text below the
// pointer, and it goes when the pointer leaves, a button is pressed or the tool loses the focus.
class ToolTip {
public:
    static constexpr uint32_t kShowDelayMs = 500;

    ToolTip();
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // Adds the tool or changes its text; an empty text shows nothing.
    void set_tool(Window& tool, std::u16string_view text);
    void remove_tool(Window& tool);
    // Hands a message the tool got to the tool tip.
    void relay(Window& tool, uint32_t message);

    bool showing() const;
    // The pop-up window (made on first use), for tests and placement.
    Window& popup();
    const std::u16string& shown_text() const { return shown_; }

private:
    class Popup;

    void arm(WindowHandle tool);
    void show_now();
    void hide();

    std::unordered_map<WindowHandle, std::u16string> tools_;
    std::unique_ptr<Popup> popup_;
    WindowHandle current_;
    std::u16string shown_;
};

} // namespace platform
