#include "ui/skin/OwnedDialog.h"

#include "platform/window/Input.h"
#include "platform/window/Window.h"

void CenterOverOwner(platform::Window& dialog, platform::Window* owner,
                     const platform::Rect& work_area) {
    const bool over_owner = owner && owner->alive() && owner->shown_in_tree();
    const platform::Rect area = over_owner ? owner->top_level()->screen_rect() : work_area;
    const platform::Size size = dialog.rect().size();
    const int left = area.left + (area.width() - size.width) / 2;
    const int top = area.top + (area.height() - size.height) / 2;
    dialog.set_rect(platform::Rect::from_xywh(left, top, size.width, size.height));
}

int RunOwnedModal(platform::Window& dialog, platform::Window* owner) {
    const bool owner_was_enabled = owner && owner->enabled();
    if (owner_was_enabled) {
        owner->enable(false);
    }
    dialog.show(true);
    platform::input::activate(dialog);
    const int result = dialog.run_modal();
    if (owner_was_enabled && owner->alive()) {
        owner->enable(true);
        platform::input::activate(*owner->top_level());
    }
    return result;
}
