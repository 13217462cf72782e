/*
 * Packs a post into the five words of the wire format and back, decides which message numbers may
 * leave the program, and builds and splits remote window handles.
 */
#include "platform/desktop/WireMessage.h"

#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"

namespace platform::desktop::wire {
namespace {

uint32_t low_half(uint64_t value) {
    return static_cast<uint32_t>(value & 0xFFFFFFFFu);
}

uint32_t high_half(uint64_t value) {
    return static_cast<uint32_t>(value >> 32);
}

uint64_t join(uint32_t low, uint32_t high) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

} // namespace

Words encode(const Post& post) {
    const auto wparam = static_cast<uint64_t>(post.wparam);
    const auto lparam = static_cast<uint64_t>(post.lparam);
    // Only the low 16 bits of the number are kept, which may_cross_programs guarantees are enough,
    // and the slot takes the high 16 bits.
    return Words{(post.message & 0xFFFFu) | (static_cast<uint32_t>(post.slot) << 16),
                 low_half(wparam), high_half(wparam), low_half(lparam), high_half(lparam)};
}

Post decode(const Words& words) {
    return Post{words[0] & 0xFFFFu, static_cast<uint16_t>(words[0] >> 16),
                static_cast<WParam>(join(words[1], words[2])),
                static_cast<LParam>(join(words[3], words[4]))};
}

bool may_cross_programs(uint32_t message) {
    if (message > msg::registered_last) {
        return false;
    }
    // Numbers from msg::user up to registered_last pass, plus close and command; every other
    // system message stays in the program.
    return message >= msg::user || message == msg::close || message == msg::command;
}

WindowHandle remote_handle(uint32_t native_window, uint16_t slot) {
    // The native id sits just above the 16-bit slot; e.g. window 0x2A with slot 3 gives the marker
    // bit | 0x2A0003.
    return WindowHandle{kRemoteHandleBit | (static_cast<uint64_t>(native_window) << 16) | slot};
}

uint32_t native_window_of(WindowHandle handle) {
    // The marker bit is cleared before the shift so it cannot leak into the returned id.
    return static_cast<uint32_t>((handle.value & ~kRemoteHandleBit) >> 16);
}

uint16_t slot_of(WindowHandle handle) {
    return static_cast<uint16_t>(handle.value & 0xFFFFu);
}

} // namespace platform::desktop::wire
