#pragma once

#include "suite/Limits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// What the keyboard holds on board: a global part and, per mode, its key matrix, macros,
// combinations, light switches and brightness.
namespace virtualboard {

inline constexpr size_t kStoredMacros = suite::kMacroSlots + 1;
inline constexpr uint16_t kDefaultFirmware = 0x0100;

using Matrix = std::array<uint8_t, suite::kMatrixBytes>;
using MacroBlock = std::array<uint8_t, suite::kMacroBlockBytes>;
using Combination = std::array<uint8_t, suite::kCombinationKeys>;

struct ModeState {
    Matrix matrix{};
    std::array<MacroBlock, kStoredMacros> macros{}; // slots 0..9, then slot 16
    std::array<Combination, suite::kCombinationSlots> combinations{};
    std::array<uint8_t, suite::kLightSwitches> lights{}; // as the last light command sent them
    uint8_t brightness = suite::kDefaultBrightness;
};

struct KeyboardState {
    uint8_t mode = 0;
    uint8_t polling = 1; // the report interval value: 1, 2, 4 or 8
    uint8_t key_mode = 0;
    uint16_t firmware = kDefaultFirmware;
    std::array<ModeState, suite::kModeCount> modes{};
};

// The matrix every mode holds at power-on.
const Matrix& factory_matrix();
KeyboardState factory_state(uint16_t firmware);

// Index into ModeState::macros of a slot number (0..9 or 16), if the keyboard has that slot.
std::optional<size_t> macro_index(uint8_t slot);

// "07 03 02" and "070302".
std::string spaced_hex(std::span<const uint8_t> bytes);
std::string compact_hex(std::span<const uint8_t> bytes);

// The whole state as one line of JSON; recording is the key position being recorded, if any.
std::string to_json(const KeyboardState& state, bool plugged, std::optional<uint8_t> recording);

} // namespace virtualboard
