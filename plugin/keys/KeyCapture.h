#pragma once

#include "platform/window/Message.h"
#include "settings/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class KeyNames;
namespace platform {
class KeyboardMap;
}

// What the single-key dialog captures from the input hook's key messages: one key with up to
// four modifiers, each in a slot of its own (shift, control, left Windows, alt, any other key).
// A press holds its slot and takes the slot's key; a release lets the slot go. What counts is
// the set of slots held at the last press, shown in slot order whatever the order of pressing.
class KeyCapture {
public:
    static constexpr size_t kSlotCount = 5;
    using Events = std::array<MacroEvent, kMacroEventCount>;

    KeyCapture() { Reset(); }
    // The state of a dialog just opened: the slots' initial keys and the empty-capture mark.
    void Reset();
    // Takes a key message (wParam virtual key, lParam flags: bit 7 release). True when it was a
    // press, after which the text changes.
    bool OnKey(uint32_t virtual_key, platform::LParam flags);

    // The names of the keys held at the last press, joined with " + " in slot order.
    std::u16string Text(KeyNames& names, const platform::KeyboardMap& layout) const;
    // The number of keys held at the last press; 0 when nothing has been pressed since opening.
    size_t Count() const { return count_; }
    // The presses of the held keys in slot order, then their releases in reverse order, each
    // with a pause of 100 ms; 2 × Count() events, the rest of the area empty.
    Events BuildEvents(const platform::KeyboardMap& layout) const;

    // The slot a virtual key belongs to.
    static size_t SlotOf(uint32_t virtual_key);

private:
    struct Slot {
        bool held = false;
        uint32_t virtual_key = 0;
    };
    struct Message {
        uint32_t virtual_key = 0;
        platform::LParam flags = 0;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void ClearCapture();
    void Press(size_t slot, uint32_t virtual_key);

    std::array<Slot, kSlotCount> slots_;
    std::array<bool, kSlotCount> saved_{};
    size_t count_ = 0;
    bool empty_mark_ = true;
    Message last_;
};
