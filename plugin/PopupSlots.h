#pragma once

#include "platform/window/Window.h"

#include <memory>

// The library's two pop-up slots: the profile list slot (the list pop-up a page or the macro
// library opens) and the menu slot (the function list's category menu). Every command of a page
// closes both first, so at most one pop-up of each kind is open and none outlives the next click.
class CPopupSlots {
public:
    // Keeps the window in its slot, closing the one held there before.
    void SetProfileList(std::unique_ptr<platform::Window> window);
    void SetMenu(std::unique_ptr<platform::Window> window);
    platform::Window* ProfileList() const { return profile_list_.get(); }
    platform::Window* Menu() const { return menu_.get(); }

    // Destroys the windows of both slots and empties them; true when a window was open.
    bool CloseAll();

private:
    std::unique_ptr<platform::Window> profile_list_;
    std::unique_ptr<platform::Window> menu_;
};
