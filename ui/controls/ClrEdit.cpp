/*
 * Sets up an edit field with a fixed font and its stored colours, and forwards each key release to
 * the parent after the field itself has handled it.
 */
#include "ui/controls/ClrEdit.h"

#include "platform/window/MessageNumbers.h"

CClrEdit::CClrEdit() = default;

bool CClrEdit::Create(platform::Window& parent, int id, const platform::Rect& rect) {
    if (!make(&parent, id, rect)) {
        return false;
    }
    // The colours stored before Create are applied again now that the window exists.
    set_font({u"Meiryo UI", 12, 500});
    SetColors(text_, background_);
    return true;
}

void CClrEdit::SetColors(uint32_t text, uint32_t background) {
    text_ = text;
    background_ = background;
    set_colors(platform::Color::from_colorref(text), platform::Color::from_colorref(background));
}

platform::LResult CClrEdit::window_proc(uint32_t message, platform::WParam wparam,
                                        platform::LParam lparam) {
    // The parent is told after the base handler runs, and the post does not change the handler's
    // result.
    const platform::LResult result = EditField::window_proc(message, wparam, lparam);
    if (message == platform::msg::key_up && parent() != nullptr) {
        parent()->post(kKeyReleased, wparam, 0);
    }
    return result;
}
