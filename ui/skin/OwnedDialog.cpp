/*
 * Places and runs the skinned modal dialogs over their owners. DoModal makes the window through
 * the subclass's CreateDialog when it does not exist, centres it with CenterOverOwner, runs it
 * with RunOwnedModal, then destroys it and folds the result into OK or Cancel.
 * pre_translate_message turns Enter and Escape presses into the overridable OnEnterKey and
 * OnEscapeKey. window_proc turns a background press into a caption drag, a close into Cancel, and
 * the timer set by FocusWhenShown into a focus change.
 */
#include "ui/skin/OwnedDialog.h"

#include "platform/window/DisplaySink.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"

#include <algorithm>

void CenterOverOwner(platform::Window& dialog, platform::Window* owner,
                     const platform::Rect& work_area) {
    // The owner only counts while it is alive and shown in its window tree; otherwise the dialog
    // centres on the work area.
    const bool over_owner = owner && owner->alive() && owner->shown_in_tree();
    const platform::Rect area = over_owner ? owner->top_level()->screen_rect() : work_area;
    const platform::Size size = dialog.rect().size();
    // A dialog larger than the work area keeps its top-left corner inside it.
    const int right_most = std::max(work_area.left, work_area.right - size.width);
    const int bottom_most = std::max(work_area.top, work_area.bottom - size.height);
    // Centred on the area and then kept inside the work area: an owner at left 100 and 800 wide
    // with a 400-wide dialog gives 100 + 200 = 300.
    const int left =
        std::clamp(area.left + (area.width() - size.width) / 2, work_area.left, right_most);
    const int top =
        std::clamp(area.top + (area.height() - size.height) / 2, work_area.top, bottom_most);
    dialog.set_rect(platform::Rect::from_xywh(left, top, size.width, size.height));
}

int RunOwnedModal(platform::Window& dialog, platform::Window* owner) {
    // Ownership and disabling apply to the owner's top-level window, so a child window as owner
    // still blocks its whole top-level window.
    owner = owner ? owner->top_level() : nullptr;
    dialog.set_kind(platform::Window::Kind::dialog,
                    owner ? owner->handle() : platform::WindowHandle{}, true);
    // Only an owner that was enabled before is disabled here and enabled again afterwards; one
    // that was already disabled is left as it was.
    const bool owner_was_enabled = owner && owner->enabled();
    if (owner_was_enabled) {
        owner->enable(false);
    }
    dialog.show(true);
    platform::input::activate(dialog);
    const int result = dialog.run_modal();
    // The owner may have been destroyed while the loop ran, so it is only enabled and activated
    // again when it is still alive.
    if (owner_was_enabled && owner->alive()) {
        owner->enable(true);
        platform::input::activate(*owner);
    }
    return result;
}

int COwnedDialog::DoModal() {
    // An existing window is reused; if CreateDialog fails, the run counts as Cancel.
    if (!alive() && !CreateDialog()) {
        return kDialogCancel;
    }
    CenterOverOwner(*this, owner_, platform::screen_work_area());
    const int result = RunOwnedModal(*this, owner_);
    // The window is destroyed after every run, so the next DoModal builds it again through
    // CreateDialog.
    destroy();
    // Any other end_modal value, for example 0 or 3, is reported as kDialogCancel.
    return result == kDialogOk ? kDialogOk : kDialogCancel;
}

bool COwnedDialog::CreateOwnedWindow(std::u16string_view title, platform::WindowModule* module) {
    set_module(module ? module : owner_ ? owner_->module() : nullptr);
    return create(nullptr, title, {0, 0, 0, 0}, false);
}

bool COwnedDialog::pre_translate_message(const platform::Message& message) {
    // wparam carries the virtual key here; only Enter and Escape are handled, and every other key
    // goes on to the base class unchanged.
    const bool enter = message.wparam == platform::vk::enter;
    if (!enter && message.wparam != platform::vk::escape) {
        return Window::pre_translate_message(message);
    }
    // A press is consumed, so it never reaches the focused control.
    if (message.message == platform::msg::key_down) {
        enter ? OnEnterKey() : OnEscapeKey();
        return true;
    }
    // The release of either key reaches no control: a focused button would take it as a click.
    return message.message == platform::msg::key_up || Window::pre_translate_message(message);
}

platform::LResult COwnedDialog::window_proc(uint32_t message, platform::WParam wparam,
                                            platform::LParam lparam) {
    switch (message) {
    case platform::msg::left_button_down:
        // The press point is moved by the window's screen corner into screen coordinates before
        // the drag starts.
        platform::input::begin_caption_drag(*this,
                                            platform::point_of(lparam) + screen_rect().top_left());
        return 0;
    case platform::msg::close:
        end_modal(kDialogCancel);
        return 0;
    case platform::msg::timer:
        if (wparam == kFocusTimer) {
            // The timer is killed first so the focus is set only once per FocusWhenShown call.
            kill_timer(kFocusTimer);
            platform::input::set_focus(focus_field_);
            return 0;
        }
        // Timers with other identifiers go on to the base window procedure.
        break;
    default:
        break;
    }
    return Window::window_proc(message, wparam, lparam);
}

void COwnedDialog::FocusWhenShown(platform::Window& field, uint32_t delay_ms) {
    // A second call before the timer fires replaces the field that receives the focus.
    focus_field_ = &field;
    set_timer(kFocusTimer, delay_ms);
}
