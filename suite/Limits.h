#pragma once

#include <cstddef>
#include <cstdint>

// What the keyboard holds on board, as every program of the suite counts it.
namespace suite {

inline constexpr size_t kModeCount = 3;
// The key matrix: one device code per key position.
inline constexpr size_t kMatrixBytes = 160;
// Macro slots 0 … 9 for keys. A recording made on the keyboard at key position 7 goes to a
// slot of its own, read back by the agent and never played from the matrix.
inline constexpr size_t kMacroSlots = 10;
inline constexpr uint8_t kInstantRecordingPosition = 7;
inline constexpr uint8_t kInstantRecordingSlot = 16;
// A macro block: playback mode, repeat count, then 80 three-byte steps.
inline constexpr size_t kMacroSteps = 80;
inline constexpr size_t kMacroBlockBytes = 2 + 3 * kMacroSteps;
inline constexpr size_t kCombinationSlots = 10;
inline constexpr size_t kCombinationKeys = 4;
inline constexpr size_t kLightSwitches = 5;
inline constexpr uint8_t kBrightnessLevels = 5; // 0 … 4
inline constexpr uint8_t kDefaultBrightness = 3;

static_assert(kMacroBlockBytes == 242);

// A mode numbered 0 … 2, as the programs count modes.
constexpr bool IsValidMode(int64_t mode) {
    return mode >= 0 && mode < static_cast<int64_t>(kModeCount);
}

} // namespace suite
