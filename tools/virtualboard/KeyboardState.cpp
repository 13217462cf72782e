/*
 * Builds the power-on state and renders the state as text. factory_state gives every mode the
 * factory matrix and leaves the rest at the ModeState defaults. macro_index maps a wire slot
 * number to its storage index. spaced_hex serves the command log and compact_hex the JSON dump,
 * which to_json assembles by hand, mode by mode.
 */
#include "tools/virtualboard/KeyboardState.h"

#include "settings/FactoryMatrix.h"
#include "suite/Limits.h"

#include <cstdio>

namespace virtualboard {

const Matrix& factory_matrix() {
    // Copied once, on the first call, into a function-local static that every later call returns.
    static const Matrix matrix = settings::kFactoryMatrix;
    return matrix;
}

KeyboardState factory_state(uint16_t firmware) {
    KeyboardState state;
    state.firmware = firmware;
    for (ModeState& mode : state.modes) {
        mode.matrix = factory_matrix();
    }
    return state;
}

// Ordinary slots map to themselves and the instant recording slot maps to kMacroSlots, the last
// entry of the kStoredMacros array; with slots 0..9 and 16, slot 16 gives 10 and slot 12 gives
// nothing.
std::optional<size_t> macro_index(uint8_t slot) {
    if (slot < suite::kMacroSlots) {
        return slot;
    }
    return slot == suite::kInstantRecordingSlot ? std::optional<size_t>(suite::kMacroSlots)
                                                : std::nullopt;
}

std::string spaced_hex(std::span<const uint8_t> bytes) {
    std::string text;
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The four-byte buffer holds a space, two digits and the terminator; only the first byte
        // has no leading space.
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

std::string compact_hex(std::span<const uint8_t> bytes) {
    std::string text;
    char digits[3];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

namespace {

std::string mode_json(const ModeState& mode) {
    std::string json = "{\"brightness\":" + std::to_string(mode.brightness) + ",\"lights\":\"" +
                       compact_hex(mode.lights) + "\",\"matrix\":\"" + compact_hex(mode.matrix) +
                       "\",\"macros\":{";
    // The macros object is keyed by slot number, so the last entry's key is the instant recording
    // slot number and not its storage index.
    for (size_t i = 0; i < kStoredMacros; ++i) {
        const int slot =
            i < suite::kMacroSlots ? static_cast<int>(i) : suite::kInstantRecordingSlot;
        json += (i ? ",\"" : "\"") + std::to_string(slot) + "\":\"" + compact_hex(mode.macros[i]) +
                "\"";
    }
    json += "},\"combinations\":[";
    for (size_t i = 0; i < suite::kCombinationSlots; ++i) {
        json += (i ? ",\"" : "\"") + compact_hex(mode.combinations[i]) + "\"";
    }
    return json + "]}";
}

} // namespace

std::string to_json(const KeyboardState& state, bool plugged, std::optional<uint8_t> recording) {
    char firmware[8];
    // The firmware prints as four hex digits, e.g. 0x0100 gives "0100".
    std::snprintf(firmware, sizeof firmware, "%04X", state.firmware);
    std::string json =
        std::string("{\"plugged\":") + (plugged ? "true" : "false") +
        ",\"mode\":" + std::to_string(state.mode) +
        ",\"polling\":" + std::to_string(state.polling) +
        ",\"key_mode\":" + std::to_string(state.key_mode) + ",\"firmware\":\"" + firmware +
        "\",\"recording\":" + (recording ? std::to_string(*recording) : "null") + ",\"modes\":[";
    for (size_t m = 0; m < suite::kModeCount; ++m) {
        json += (m ? "," : "") + mode_json(state.modes[m]);
    }
    return json + "]}";
}

} // namespace virtualboard
