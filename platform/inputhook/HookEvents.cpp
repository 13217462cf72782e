#include "platform/inputhook/HookEvents.h"

#include "platform/inputhook/InputHookExports.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "suite/Messages.h"

namespace platform {

std::optional<HookKey> hook_key_of(const KeyboardMap& map, uint32_t keycode, bool released) {
    const std::optional<MappedKey> key = map.key_of_keycode(keycode);
    if (!key || key->virtual_key == 0) {
        return std::nullopt;
    }
    const LParam flags = (released ? input_hook::kReleasedFlag : 0) |
                         (key->extended ? input_hook::kExtendedFlag : 0);
    return HookKey{key->virtual_key, flags};
}

uint32_t hook_button_message(uint32_t button, bool released) {
    switch (button) {
    case 1:
        return released ? msg::left_button_up : msg::left_button_down;
    case 2:
        return released ? msg::middle_button_up : msg::middle_button_down;
    case 3:
        return released ? msg::right_button_up : msg::right_button_down;
    default:
        return 0;
    }
}

void HookEvents::install_keyboard(WindowHandle window) {
    std::lock_guard lock(mutex_);
    keyboard_.window = window;
}

void HookEvents::remove_keyboard() {
    std::lock_guard lock(mutex_);
    keyboard_.window = {};
}

void HookEvents::enable_keyboard(bool enabled) {
    std::lock_guard lock(mutex_);
    keyboard_.enabled = enabled;
}

void HookEvents::install_mouse(WindowHandle window) {
    std::lock_guard lock(mutex_);
    mouse_.window = window;
}

void HookEvents::remove_mouse() {
    std::lock_guard lock(mutex_);
    mouse_.window = {};
}

void HookEvents::enable_mouse(bool enabled) {
    std::lock_guard lock(mutex_);
    mouse_.enabled = enabled;
}

bool HookEvents::installed() const {
    std::lock_guard lock(mutex_);
    return keyboard_.window || mouse_.window;
}

void HookEvents::key(const HookKey& key) {
    std::lock_guard lock(mutex_);
    if (keyboard_.window && keyboard_.enabled) {
        post_message(keyboard_.window, suite::kMsgHookKey, key.virtual_key, key.flags);
    }
}

void HookEvents::button(uint32_t mouse_message) {
    std::lock_guard lock(mutex_);
    if (mouse_.window && mouse_.enabled && mouse_message != 0) {
        post_message(mouse_.window, suite::kMsgHookMouseButton, mouse_message, 0);
    }
}

} // namespace platform
