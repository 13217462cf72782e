/*
 * Places the dialog centred over its owner's top-level window, or at 100,100 when there is none,
 * and marks it as a dialog of that window. It disables the owner for the run, shows and activates
 * the dialog, and blocks in run_modal(). Afterwards it re-enables and reactivates the owner only
 * if this call disabled it and the owner still exists. It hides the dialog if the dialog survived.
 */
#include "platform/window/ModalDialog.h"

#include "platform/window/Input.h"

namespace platform {
namespace {

// Where a dialog without an owner appears.
constexpr Point kDefaultPlace{100, 100};

} // namespace

int run_modal_dialog(Window& dialog, Window* owner) {
    Window* owner_top = owner ? owner->top_level() : nullptr;
    const Rect rect = dialog.rect();
    Point at = kDefaultPlace;
    if (owner_top) {
        const Rect around = owner_top->rect();
        // For an 800 by 600 owner at 0,0 and a 240 by 100 dialog, this gives left 280 and top 250.
        at = {around.left + (around.width() - rect.width()) / 2,
              around.top + (around.height() - rect.height()) / 2};
    }
    dialog.set_rect(Rect::from_xywh(at.x, at.y, rect.width(), rect.height()));
    dialog.set_kind(Window::Kind::dialog, owner_top ? owner_top->handle() : WindowHandle{}, true);
    // An owner that was already disabled, for example by an outer dialog, is left disabled
    // afterwards.
    const bool owner_was_enabled = owner_top && owner_top->enabled();
    if (owner_was_enabled) {
        owner_top->enable(false);
    }
    dialog.show(true);
    input::activate(dialog);
    const int result = dialog.run_modal();
    // The owner may have been destroyed while the dialog ran.
    if (owner_was_enabled && owner_top->alive()) {
        owner_top->enable(true);
        input::activate(*owner_top);
    }
    // run_modal() also ends when the dialog itself is destroyed.
    if (dialog.alive()) {
        dialog.show(false);
    }
    return result;
}

} // namespace platform
