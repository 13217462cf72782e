/*
 * Captures a key combination from hooked key messages in five slots: four modifier groups and one
 * for any other key. OnKey drops repeated messages and media keys, clears the old capture on the
 * first key after Reset, and marks the key's slot held or released. Each press records which slots
 * are held into saved_, and Text and BuildEvents read that record in slot order, to name the keys
 * or to build press and release events.
 */
#include "plugin/keys/KeyCapture.h"

#include "platform/inputhook/InputHookExports.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/keys/KeyTable.h"
#include "settings/MacroEvents.h"

#include <algorithm>

namespace {

// Slots 0 to 3 start with the first key that SlotOf maps to them.
constexpr uint32_t kInitialKeys[KeyCapture::kSlotCount] = {0xA0, 0xA2, 0x5B, 0xA4, 0xFF};
constexpr size_t kOtherSlot = 4;
// Each captured step waits 5 units of 20 ms.
constexpr int64_t kStepDelayMs = 100;

bool IsMediaKey(uint32_t virtual_key) {
    return virtual_key >= 0xAD && virtual_key <= 0xB3;
}

} // namespace

void KeyCapture::Reset() {
    for (size_t i = 0; i < kSlotCount; ++i) {
        slots_[i] = {false, kInitialKeys[i]};
    }
    saved_ = {};
    count_ = 0;
    empty_mark_ = true;
    last_ = {};
}

size_t KeyCapture::SlotOf(uint32_t virtual_key) {
    switch (virtual_key) {
    case 0xA0:
    case 0xA1:
        return 0;
    case 0xA2:
    case 0xA3:
        return 1;
    case 0x5B:
        return 2;
    case 0xA4:
    case 0xA5:
        return 3;
    default:
        return kOtherSlot;
    }
}

bool KeyCapture::OnKey(uint32_t virtual_key, platform::LParam flags) {
    const Message message{virtual_key, flags};
    // A message with the same key and flags as the previous one is ignored, and so is any key in
    // the media range.
    if (message == last_ || IsMediaKey(virtual_key)) {
        return false;
    }
    // Reset sets this mark, so an earlier capture is cleared only once a new key actually arrives.
    if (empty_mark_) {
        ClearCapture();
    }
    last_ = message;
    const size_t slot = SlotOf(virtual_key);
    // A release only clears the slot's held flag, and saved_ keeps the record of the last press,
    // so the combination stays after every key is let go.
    if ((flags & platform::input_hook::kReleasedFlag) != 0) {
        slots_[slot].held = false;
        return false;
    }
    Press(slot, virtual_key);
    return true;
}

void KeyCapture::ClearCapture() {
    for (Slot& slot : slots_) {
        slot.held = false;
    }
    saved_ = {};
    count_ = 0;
    empty_mark_ = false;
}

void KeyCapture::Press(size_t slot, uint32_t virtual_key) {
    // The slot keeps the actual key pressed, so a different key of the same group replaces the
    // slot's initial one.
    slots_[slot] = {true, virtual_key};
    for (size_t i = 0; i < kSlotCount; ++i) {
        saved_[i] = slots_[i].held;
    }
    // Counts the slots held at this press: two modifiers held while a third key goes down gives 3.
    count_ = static_cast<size_t>(std::count(saved_.begin(), saved_.end(), true));
}

std::u16string KeyCapture::Text(KeyNames& names, const platform::KeyboardMap& layout) const {
    std::u16string text;
    for (size_t i = 0; i < kSlotCount; ++i) {
        if (!saved_[i]) {
            continue;
        }
        if (!text.empty()) {
            text += u" + ";
        }
        text += names.Name(slots_[i].virtual_key, layout);
    }
    return text;
}

KeyCapture::Events KeyCapture::BuildEvents(const platform::KeyboardMap& layout) const {
    Events events{};
    size_t position = 0;
    for (size_t i = 0; i < kSlotCount; ++i) {
        if (!saved_[i]) {
            continue;
        }
        // Each key is turned into a device code through the current keyboard layout.
        const uint8_t code = VirtualKeyToDeviceCode(slots_[i].virtual_key, layout);
        // The pair goes in at the position, the steps from there move two places up.
        std::copy_backward(events.begin() + static_cast<std::ptrdiff_t>(position), events.end() - 2,
                           events.end());
        events[position] = settings::KeyEvent(true, kStepDelayMs, code);
        events[position + 1] = settings::KeyEvent(false, kStepDelayMs, code);
        ++position;
    }
    return events;
}
