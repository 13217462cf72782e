#include "tools/virtualboard/KeyboardState.h"

#include <cstdio>

namespace virtualboard {

const Matrix& factory_matrix() {
    static const Matrix matrix = {
        0x29, 0x35, 0x2B, 0x39, 0xE1, 0xE0, 0x00, 0x00, 0x3A, 0x1E, 0x14, 0x04, 0x64, 0xAC, 0x48,
        0x61, 0x3B, 0x1F, 0x1A, 0x16, 0x1D, 0xE2, 0x4A, 0x57, 0x3C, 0x20, 0x08, 0x07, 0x1B, 0x91,
        0x4B, 0x5C, 0x3D, 0x21, 0x15, 0x09, 0x06, 0x8B, 0x53, 0x5D, 0x3E, 0x22, 0x17, 0x0A, 0x19,
        0x2C, 0x54, 0x5E, 0x3F, 0x23, 0x1C, 0x0B, 0x05, 0x8A, 0x55, 0x85, 0x40, 0x24, 0x18, 0x0D,
        0x11, 0x88, 0x56, 0x59, 0x41, 0x25, 0x0C, 0x0E, 0x10, 0x90, 0x4D, 0x5A, 0x42, 0x26, 0x12,
        0x0F, 0x36, 0xE6, 0x4E, 0x5B, 0x43, 0x27, 0x13, 0x33, 0x37, 0xE7, 0x5F, 0x63, 0x44, 0x2D,
        0x2F, 0x34, 0x38, 0x65, 0x60, 0x58, 0x45, 0x2E, 0x30, 0x32, 0x87, 0xE4, 0x00, 0x00, 0x46,
        0x89, 0x31, 0x28, 0xE5, 0x50, 0x00, 0x00, 0x47, 0x2A, 0x49, 0x4C, 0x52, 0x51, 0x4F, 0x62,
        0x00, 0x00, 0x00, 0x00, 0x00, 0xA9, 0xAA, 0xAB,
        // Positions 128..159 hold nothing.
    };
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

std::optional<size_t> macro_index(uint8_t slot) {
    if (slot < kMacroSlots) {
        return slot;
    }
    return slot == kRecordingSlot ? std::optional<size_t>(kMacroSlots) : std::nullopt;
}

std::string spaced_hex(std::span<const uint8_t> bytes) {
    std::string text;
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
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
    for (size_t i = 0; i < kStoredMacros; ++i) {
        const int slot = i < kMacroSlots ? static_cast<int>(i) : kRecordingSlot;
        json += (i ? ",\"" : "\"") + std::to_string(slot) + "\":\"" +
                compact_hex(mode.macros[i]) + "\"";
    }
    json += "},\"combinations\":[";
    for (size_t i = 0; i < kCombinationSlots; ++i) {
        json += (i ? ",\"" : "\"") + compact_hex(mode.combinations[i]) + "\"";
    }
    return json + "]}";
}

} // namespace

std::string to_json(const KeyboardState& state, bool plugged, std::optional<uint8_t> recording) {
    char firmware[8];
    std::snprintf(firmware, sizeof firmware, "%04X", state.firmware);
    std::string json = std::string("{\"plugged\":") + (plugged ? "true" : "false") +
                       ",\"mode\":" + std::to_string(state.mode) +
                       ",\"polling\":" + std::to_string(state.polling) +
                       ",\"key_mode\":" + std::to_string(state.key_mode) + ",\"firmware\":\"" +
                       firmware + "\",\"recording\":" +
                       (recording ? std::to_string(*recording) : "null") + ",\"modes\":[";
    for (size_t m = 0; m < kModes; ++m) {
        json += (m ? "," : "") + mode_json(state.modes[m]);
    }
    return json + "]}";
}

} // namespace virtualboard
