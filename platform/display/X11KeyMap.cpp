/*
 * Translates X11 key symbols into the window layer's virtual-key codes and UTF-16 characters.
 * virtual_key_of handles the contiguous runs (letters, digits, keypad digits, function keys) by
 * offset arithmetic and sends everything else to a lookup table built once. character_of reads
 * Latin-1 symbols and marker-bit Unicode symbols directly. The two functions are independent, so a
 * key can have a code, a character, both or neither.
 */
#include "platform/display/X11KeyMap.h"

#include "platform/window/VirtualKeys.h"

#include <X11/keysym.h>
#include <unordered_map>

namespace platform::x11keys {
namespace {

// A function-local static, so the table is built on the first call only and C++ initialises it
// once even with concurrent callers.
const std::unordered_map<unsigned long, uint32_t>& named_keys() {
    // Shifted and unshifted symbols of one key share a code, e.g. XK_colon and XK_semicolon both
    // give vk::oem_1, so the code names the key and not the character.
    static const std::unordered_map<unsigned long, uint32_t> keys{
        {XK_BackSpace, vk::back},
        {XK_Tab, vk::tab},
        {XK_ISO_Left_Tab, vk::tab},
        {XK_Return, vk::enter},
        {XK_KP_Enter, vk::enter},
        {XK_Escape, vk::escape},
        {XK_space, vk::space},
        {XK_Prior, vk::page_up},
        {XK_Next, vk::page_down},
        {XK_End, vk::end},
        {XK_Home, vk::home},
        {XK_Left, vk::left},
        {XK_Up, vk::up},
        {XK_Right, vk::right},
        {XK_Down, vk::down},
        {XK_Print, vk::print_screen},
        {XK_Insert, vk::insert},
        {XK_Delete, vk::del},
        {XK_Shift_L, vk::shift},
        {XK_Shift_R, vk::shift},
        {XK_Control_L, vk::control},
        {XK_Control_R, vk::control},
        {XK_Alt_L, vk::menu},
        {XK_Alt_R, vk::menu},
        {XK_Pause, vk::pause},
        {XK_Caps_Lock, vk::caps_lock},
        {XK_Super_L, vk::left_windows},
        {XK_Super_R, vk::right_windows},
        {XK_Menu, vk::apps},
        {XK_Num_Lock, vk::num_lock},
        {XK_Scroll_Lock, vk::scroll_lock},
        {XK_KP_Multiply, vk::multiply},
        {XK_KP_Add, vk::add},
        {XK_KP_Subtract, vk::subtract},
        {XK_KP_Decimal, vk::decimal},
        {XK_KP_Divide, vk::divide},
        {XK_semicolon, vk::oem_1},
        {XK_colon, vk::oem_1},
        {XK_equal, vk::oem_plus},
        {XK_plus, vk::oem_plus},
        {XK_comma, vk::oem_comma},
        {XK_less, vk::oem_comma},
        {XK_minus, vk::oem_minus},
        {XK_underscore, vk::oem_minus},
        {XK_period, vk::oem_period},
        {XK_greater, vk::oem_period},
        {XK_slash, vk::oem_2},
        {XK_question, vk::oem_2},
        {XK_grave, vk::oem_3},
        {XK_asciitilde, vk::oem_3},
        {XK_bracketleft, vk::oem_4},
        {XK_braceleft, vk::oem_4},
        {XK_backslash, vk::oem_5},
        {XK_bar, vk::oem_5},
        {XK_bracketright, vk::oem_6},
        {XK_braceright, vk::oem_6},
        {XK_apostrophe, vk::oem_7},
        {XK_quotedbl, vk::oem_7},
    };
    return keys;
}

} // namespace

uint32_t virtual_key_of(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) {
        // Both cases give the same code: XK_c and XK_C both give vk::key_a + 2. The offset assumes
        // the vk letter codes run consecutively from key_a.
        return vk::key_a + static_cast<uint32_t>(keysym - XK_a);
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return vk::key_a + static_cast<uint32_t>(keysym - XK_A);
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        return vk::key_0 + static_cast<uint32_t>(keysym - XK_0);
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return vk::numpad_0 + static_cast<uint32_t>(keysym - XK_KP_0);
    }
    if (keysym >= XK_F1 && keysym <= XK_F24) {
        // XK_F1 through XK_F24 are consecutive, so XK_F5 gives vk::f1 + 4.
        return vk::f1 + static_cast<uint32_t>(keysym - XK_F1);
    }
    // Unknown symbols are not in the table and give 0.
    const auto found = named_keys().find(keysym);
    return found == named_keys().end() ? 0 : found->second;
}

char16_t character_of(unsigned long keysym) {
    // Latin-1 symbols are their characters; Unicode symbols carry theirs with a marker bit.
    if ((keysym >= 0x20 && keysym < 0x7F) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        // The range skips 0x7F and 0x80–0x9F, so Delete and control symbols type nothing.
        return static_cast<char16_t>(keysym);
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        // Keypad digits type their digit, e.g. XK_KP_7 gives u'7'.
        return static_cast<char16_t>(u'0' + (keysym - XK_KP_0));
    }
    if ((keysym & 0xFF000000UL) == 0x01000000UL && (keysym & 0xFFFFFF) <= 0xFFFF &&
        (keysym & 0xFFFFFF) >= 0x20) {
        // 0x010020AC gives U+20AC; only values from 0x20 up to 0xFFFF pass, since one char16_t
        // holds one code unit.
        return static_cast<char16_t>(keysym & 0xFFFF);
    }
    // Enter, Backspace, arrows and modifiers end here and reach the windows as keys only.
    return 0;
}

} // namespace platform::x11keys
