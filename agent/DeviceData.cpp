/*
 * Turns a profile's key assignments into the device data for one mode. BuildDeviceData walks the
 * key indices, maps each through the layout table to a matrix position, zeroes disabled keys and
 * hands function keys to PlaceFunction. PlaceFunction writes the device code straight into that
 * matrix byte. For macros and combinations it also fills the next free slot, so the counters in
 * DeviceData are state shared across keys and slot numbers follow key-index order.
 */
#include "agent/DeviceData.h"

#include "settings/FunctionCodes.h"
#include "suite/Limits.h"

#include <algorithm>

namespace agent {
namespace {

int EventCount(const tagBUTTON_INFO& key) {
    // Caps the count at kMacroEventCount, so the copy below never takes more events than that.
    return std::min<int>(key.eventCount, kMacroEventCount);
}

// Repeat value most significant byte first, then the used events; the rest stays zero.
MacroBlock MacroBlockOf(const tagBUTTON_INFO& key) {
    MacroBlock block{};
    block[0] = static_cast<uint8_t>(key.repeat >> 8);
    block[1] = static_cast<uint8_t>(key.repeat & 0xFF);
    const auto* events = reinterpret_cast<const uint8_t*>(key.events);
    // The events go in as raw bytes after the two repeat bytes; e.g. repeat 0x0102 gives block
    // bytes 01 02 before them.
    std::copy_n(events, EventCount(key) * sizeof(MacroEvent), block.begin() + 2);
    return block;
}

// A combination's events press its n keys first, then release them.
Combination CombinationOf(const tagBUTTON_INFO& key) {
    Combination keys{};
    keys[0] = key.events[0].b2;
    // Each key has a press and a release event, so 6 events give n = 3 and keys from events 0 … 2;
    // any n outside 2 … kCombinationKeys leaves only the first key.
    const int n = EventCount(key) / 2;
    if (n >= 2 && n <= static_cast<int>(suite::kCombinationKeys)) {
        for (int i = 1; i < n; ++i) {
            keys[i] = key.events[i].b2;
        }
    }
    return keys;
}

void PlaceFunction(DeviceData& data, uint8_t& code, const tagBUTTON_INFO& key) {
    const int32_t function = key.functionCode;
    // A code the table fixes wins over every other branch; a zero result means the function has
    // none.
    if (const uint8_t fixed = settings::FixedDeviceCode(function); fixed != 0) {
        code = fixed;
    } else if (function == settings::kSingleKeyCode && key.events[0].b2 != 0) {
        code = key.events[0].b2;
    } else if (settings::IsMacroCode(function)) {
        if (data.macro_count < static_cast<int>(suite::kMacroSlots)) {
            data.macros[data.macro_count] = MacroBlockOf(key);
            // Slot codes count up from the first slot code, so the third macro key gets
            // kFirstMacroSlotCode + 2; once the slots are full the matrix byte keeps its earlier
            // code.
            code = static_cast<uint8_t>(settings::kFirstMacroSlotCode + data.macro_count++);
        }
    } else if (function == settings::kKeyCombinationCode) {
        if (data.combination_count < static_cast<int>(suite::kCombinationSlots)) {
            data.combinations[data.combination_count] = CombinationOf(key);
            code = static_cast<uint8_t>(settings::kFirstCombinationSlotCode +
                                        data.combination_count++);
        }
    }
}

} // namespace

DeviceData BuildDeviceData(const tagPROFILE_DATA& profile, KeyLayout layout) {
    DeviceData data;
    const LayoutTable& table = LayoutTableOf(layout);
    for (size_t index = 0; index < kKeyCount; ++index) {
        const uint8_t position = table[index];
        // Index slots the layout leaves at position 0 are keys it does not have; an assignment
        // there must not reach the key at position 0.
        if (position == 0 && index != 0) {
            continue;
        }
        const tagBUTTON_INFO& key = profile.keys[index];
        if (key.kind == KeyKind::disabled) {
            data.matrix[position] = 0;
        } else if (key.kind == KeyKind::function) {
            PlaceFunction(data, data.matrix[position], key);
        }
    }
    return data;
}

} // namespace agent
