/*
 * Holds at most one profile-list pop-up and one menu; putting a window into a slot first destroys
 * the one already there.
 */
#include "plugin/PopupSlots.h"

namespace {

bool Close(std::unique_ptr<platform::Window>& slot) {
    if (!slot) {
        return false;
    }
    // Returns true only when the window was still alive, though destroy is called in either case.
    const bool was_open = slot->alive();
    slot->destroy();
    slot.reset();
    return was_open;
}

} // namespace

void CPopupSlots::SetProfileList(std::unique_ptr<platform::Window> window) {
    Close(profile_list_);
    profile_list_ = std::move(window);
}

void CPopupSlots::SetMenu(std::unique_ptr<platform::Window> window) {
    Close(menu_);
    menu_ = std::move(window);
}

bool CPopupSlots::CloseAll() {
    // Both slots are closed into separate variables, so an open list never stops the menu from
    // closing.
    const bool list_open = Close(profile_list_);
    const bool menu_open = Close(menu_);
    return list_open || menu_open;
}
