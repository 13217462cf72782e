/*
 * Shows one shared popup for any number of tools, keyed by window handle. The owner forwards each
 * tool's messages to relay(). A mouse move onto a different tool arms a timer on the popup, and
 * when it fires the popup calls show_now(), which sizes the popup to the text and places it below
 * the pointer. Clicks, leaving, losing focus or destruction hide it and clear the current tool, so
 * the next move waits out the delay again.
 */
#include "platform/window/ToolTip.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"

namespace platform {
namespace {

constexpr uintptr_t kShowTimer = 1;
constexpr Color kTipFace = rgb(255, 255, 225);
// The tip sits this far below the pointer, clear of the cursor picture.
constexpr int kBelowPointer = 20;
constexpr int kPadding = 4;

} // namespace

class ToolTip::Popup : public Window {
public:
    explicit Popup(ToolTip& owner) : owner_(owner) { set_popup(true); }

    void paint(Canvas& canvas) override {
        canvas.frame(client_rect(), look::kText);
        canvas.draw_text(title(), client_rect().inflated(-kPadding, 0), look::kFont, look::kText,
                         {TextAlign::left, true});
    }
    std::optional<Color> background() const override { return kTipFace; }
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == msg::timer && wparam == kShowTimer) {
            kill_timer(kShowTimer);
            owner_.show_now();
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }

private:
    ToolTip& owner_;
};

ToolTip::ToolTip() = default;

ToolTip::~ToolTip() = default;

// Created on first use, without a parent.
Window& ToolTip::popup() {
    if (!popup_) {
        popup_ = std::make_unique<Popup>(*this);
        popup_->create(nullptr, u"", Rect{}, false);
    }
    return *popup_;
}

void ToolTip::set_tool(Window& tool, std::u16string_view text) {
    tools_[tool.handle()] = text;
    // Changing the text of the tool being shown refreshes the popup at once.
    if (current_ == tool.handle() && showing()) {
        show_now();
    }
}

void ToolTip::remove_tool(Window& tool) {
    tools_.erase(tool.handle());
    if (current_ == tool.handle()) {
        hide();
    }
}

bool ToolTip::showing() const {
    return popup_ && popup_->visible();
}

void ToolTip::relay(Window& tool, uint32_t message) {
    switch (message) {
    case msg::mouse_move:
        // Moves within the same tool do not restart the delay.
        if (current_ != tool.handle()) {
            arm(tool.handle());
        }
        break;
    case msg::mouse_leave:
    case msg::left_button_down:
    case msg::right_button_down:
    case msg::middle_button_down:
    case msg::kill_focus:
    case msg::destroy:
        hide();
        break;
    default:
        break;
    }
}

void ToolTip::arm(WindowHandle tool) {
    // hide() clears current_, so the new tool must be set after it.
    hide();
    current_ = tool;
    popup().set_timer(kShowTimer, kShowDelayMs);
}

void ToolTip::show_now() {
    const auto found = tools_.find(current_);
    // A tool without text, or one removed meanwhile, shows nothing.
    if (found == tools_.end() || found->second.empty()) {
        hide();
        return;
    }
    shown_ = found->second;
    const Size text = measure_text(shown_, look::kFont);
    const Point at = input::pointer();
    Window& window = popup();
    window.set_title(shown_);
    // The popup is the text size plus padding on each side, placed kBelowPointer under the
    // pointer.
    window.set_rect(Rect::from_xywh(at.x, at.y + kBelowPointer, text.width + 2 * kPadding,
                                    text.height + 2 * kPadding));
    window.show(true);
    window.invalidate();
}

void ToolTip::hide() {
    current_ = {};
    shown_.clear();
    if (popup_) {
        popup_->kill_timer(kShowTimer);
        popup_->show(false);
    }
}

} // namespace platform
