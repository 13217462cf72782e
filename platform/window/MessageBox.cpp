/*
 * Shows a fixed 240 by 100 top-level window, with the text in a centred label above an OK button,
 * and runs it through run_modal_dialog. Every way out, whether the button, any other command, a
 * close request, Enter or Escape, ends the modal run with kOkId.
 */
#include "platform/window/MessageBox.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Button.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Label.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/ModalDialog.h"
#include "platform/window/VirtualKeys.h"

namespace platform {
namespace {

constexpr int kOkId = 1;

class MessageBoxWindow : public Window {
public:
    void paint(Canvas& canvas) override { canvas.frame(client_rect(), look::kEdge); }
    // Pre-translation walks up from the target window through its ancestors, so this box also sees
    // Enter and Escape sent to the focused OK button before the button gets them.
    bool pre_translate_message(const Message& message) override {
        if (message.message == msg::key_down &&
            (message.wparam == vk::enter || message.wparam == vk::escape)) {
            end_modal(kOkId);
            return true;
        }
        return false;
    }
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        // The OK button reports its click as msg::command, and so does any other child; every
        // command closes the box.
        if (message == msg::command || message == msg::close) {
            end_modal(kOkId);
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

} // namespace

void message_box(Window* owner, std::u16string_view text, std::u16string_view title) {
    MessageBoxWindow box;
    // If creation fails, the call returns without showing anything.
    if (!box.create(nullptr, title, Rect::from_xywh(0, 0, 240, 100))) {
        return;
    }
    Label label;
    label.make(&box, text, Rect::from_xywh(10, 15, 220, 30), TextAlign::center);
    Button ok;
    ok.make(&box, kOkId, u"OK", Rect::from_xywh(80, 60, 80, 26));
    // The box, label and button are locals, so they stay alive for the whole modal run that uses
    // them.
    run_modal_dialog(box, owner);
}

} // namespace platform
