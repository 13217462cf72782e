#include "platform/inputhook/X11KeyboardLayout.h"

#include "platform/display/X11KeyMap.h"
#include "platform/system/X11Session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <mutex>

namespace platform {
namespace {

std::mutex g_override_mutex;
std::shared_ptr<const KeyboardMap> g_override;

uint32_t letter_key(unsigned long symbol) {
    if (symbol >= XK_a && symbol <= XK_z) {
        return 'A' + static_cast<uint32_t>(symbol - XK_a);
    }
    if (symbol >= XK_A && symbol <= XK_Z) {
        return 'A' + static_cast<uint32_t>(symbol - XK_A);
    }
    return 0;
}

// The symbol of the key's first level in the group; keys with fewer groups wrap to the first.
unsigned long first_level_symbol(XkbDescPtr keyboard, uint32_t keycode, int group) {
    const int groups = XkbKeyNumGroups(keyboard, keycode);
    if (groups == 0) {
        return NoSymbol;
    }
    return XkbKeySymEntry(keyboard, keycode, 0, group < groups ? group : 0);
}

} // namespace

LayoutKey layout_key(uint32_t keycode, unsigned long symbol) {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(symbol, &lower, &upper);
    // Caps Lock gives a lower-case letter's capital, where the capital has a character.
    char16_t character = symbol == lower ? x11keys::character_of(upper) : 0;
    if (character == 0) {
        character = x11keys::character_of(symbol);
    }
    return {keycode, letter_key(symbol), character >= u' ' ? character : u'\0'};
}

std::vector<LayoutKey> read_layout_keys(Display* display) {
    std::vector<LayoutKey> keys;
    XkbStateRec state{};
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard || XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        if (keyboard) {
            XkbFreeKeyboard(keyboard, 0, True);
        }
        return keys;
    }
    for (uint32_t keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
        const unsigned long symbol = first_level_symbol(keyboard, keycode, state.group);
        if (symbol != NoSymbol) {
            keys.push_back(layout_key(keycode, symbol));
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return keys;
}

std::shared_ptr<const KeyboardMap> active_keyboard_map() {
    {
        std::lock_guard lock(g_override_mutex);
        if (g_override) {
            return g_override;
        }
    }
    std::shared_ptr<const KeyboardMap> map;
    x11::with_display([&](Display* display) {
        const std::vector<LayoutKey> keys = read_layout_keys(display);
        if (!keys.empty()) {
            map = std::make_shared<KeyboardMap>(KeyboardMap::with_layout(keys));
        }
    });
    return map ? map : std::shared_ptr<const KeyboardMap>(&KeyboardMap::us(), [](auto*) {});
}

void set_keyboard_map_override(std::shared_ptr<const KeyboardMap> map) {
    std::lock_guard lock(g_override_mutex);
    g_override = std::move(map);
}

} // namespace platform
