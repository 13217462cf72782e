#pragma once

#include <cstdint>

// The standard window message numbers. They keep their well-known values because the system
// routes on them (below or above user, move and moving). Programs keep their private numbers in
// headers of their own.
namespace platform::msg {

inline constexpr uint32_t null = 0x0000;
inline constexpr uint32_t create = 0x0001;
inline constexpr uint32_t destroy = 0x0002;
inline constexpr uint32_t move = 0x0003;
inline constexpr uint32_t size = 0x0005;
inline constexpr uint32_t activate = 0x0006;
inline constexpr uint32_t set_focus = 0x0007;
inline constexpr uint32_t kill_focus = 0x0008;
inline constexpr uint32_t enable = 0x000A;
inline constexpr uint32_t set_text = 0x000C;
inline constexpr uint32_t paint = 0x000F;
inline constexpr uint32_t close = 0x0010;
inline constexpr uint32_t quit = 0x0012;
inline constexpr uint32_t erase_background = 0x0014;
inline constexpr uint32_t show_window = 0x0018;
inline constexpr uint32_t set_cursor = 0x0020;
inline constexpr uint32_t non_client_left_button_down = 0x00A1;
inline constexpr uint32_t power_broadcast = 0x0218;
inline constexpr uint32_t key_down = 0x0100;
inline constexpr uint32_t key_up = 0x0101;
inline constexpr uint32_t character = 0x0102;
inline constexpr uint32_t system_key_down = 0x0104;
inline constexpr uint32_t system_key_up = 0x0105;
inline constexpr uint32_t init_dialog = 0x0110;
inline constexpr uint32_t command = 0x0111;
inline constexpr uint32_t system_command = 0x0112;
// The system command (in wparam) that restores a window and brings it to the front.
inline constexpr uint32_t restore_command = 0xF120;
inline constexpr uint32_t timer = 0x0113;
inline constexpr uint32_t horizontal_scroll = 0x0114;
inline constexpr uint32_t vertical_scroll = 0x0115;
inline constexpr uint32_t mouse_move = 0x0200;
inline constexpr uint32_t left_button_down = 0x0201;
inline constexpr uint32_t left_button_up = 0x0202;
inline constexpr uint32_t left_button_double_click = 0x0203;
inline constexpr uint32_t right_button_down = 0x0204;
inline constexpr uint32_t right_button_up = 0x0205;
inline constexpr uint32_t right_button_double_click = 0x0206;
inline constexpr uint32_t middle_button_down = 0x0207;
inline constexpr uint32_t middle_button_up = 0x0208;
inline constexpr uint32_t middle_button_double_click = 0x0209;
inline constexpr uint32_t mouse_wheel = 0x020A;
inline constexpr uint32_t moving = 0x0216;
inline constexpr uint32_t capture_changed = 0x0215;
inline constexpr uint32_t mouse_leave = 0x02A3;
// First number of the programs' private messages.
inline constexpr uint32_t user = 0x0400;
// Numbers handed out for messages registered by name, on every backend.
inline constexpr uint32_t registered_first = 0xC000;
inline constexpr uint32_t registered_last = 0xFFFF;

} // namespace platform::msg
