#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <span>

// The three-byte macro step shared by macro files, key assignments and the device's macro
// blocks, and the "ReaptTimes" playback value.
namespace settings {

inline constexpr int32_t kDelayUnitMs = 20;
inline constexpr int32_t kMaxDelayMs = 610000; // 30500 units
inline constexpr uint16_t kMaxFifteenBits = 0x7FFF;
// An absolute move first drives the pointer this far left and up into the top-left corner.
inline constexpr uint16_t kAbsoluteHomeDistance = 2000;

inline constexpr uint8_t kMoveUp = 0xBC;
inline constexpr uint8_t kMoveDown = 0xBD;
inline constexpr uint8_t kMoveLeft = 0xBE;
inline constexpr uint8_t kMoveRight = 0xBF;
inline constexpr uint8_t kMouseLeft = 0xB7;
inline constexpr uint8_t kMouseRight = 0xB8;
inline constexpr uint8_t kMouseMiddle = 0xB9;

bool IsEmpty(const MacroEvent& event);
bool IsMovement(const MacroEvent& event);
bool IsPress(const MacroEvent& event);
// The 15 bits of b0 bits 6..0 and b1: the delay in 20 ms units, or a movement's distance.
uint16_t FifteenBits(const MacroEvent& event);
void SetFifteenBits(MacroEvent& event, uint16_t value); // keeps the press bit

// Milliseconds to delay units: limited to 610000 ms, then divided by 20 toward zero.
uint16_t DelayUnitsFromMs(int64_t ms);
// Sets the delay from milliseconds, keeping the press bit.
void SetDelayMs(MacroEvent& event, int64_t ms);
int32_t DelayMs(const MacroEvent& event);

// A key or mouse-button step.
MacroEvent KeyEvent(bool press, int64_t delayMs, uint8_t code);
// One movement slot (direction kMoveUp..kMoveRight), distance limited to 15 bits.
MacroEvent MoveEvent(uint16_t distance, uint8_t direction);

// A relative move: the horizontal slot, then the vertical slot.
struct RelativeMoveSlots {
    MacroEvent slots[2];
};
RelativeMoveSlots RelativeMove(int32_t dx, int32_t dy);
// An absolute move to a screen point: home into the top-left corner, then out to the point.
struct AbsoluteMoveSlots {
    MacroEvent slots[4];
};
AbsoluteMoveSlots AbsoluteMove(int32_t x, int32_t y);

// A movement group as a reader recognises it from its first slot.
struct MovementGroup {
    bool absolute; // four slots, else a relative pair
    int slots;     // slots the group takes, cut at the end of the events given
    int32_t x;     // signed: negative is left; for an absolute group the target point
    int32_t y;     // signed: negative is up
};
// The group starting at events[0], which must be a movement slot.
MovementGroup ReadMovementGroup(std::span<const MacroEvent> events);

// Slots with any non-zero byte, wherever they lie.
int CountNonEmpty(std::span<const MacroEvent> events);

// The macro editor's four playback modes (its buttons 1 to 4) stored in "ReaptTimes"; what
// each does when the key is pressed is the device's business. Mode 2 carries a repeat count.
enum class PlaybackMode { mode1 = 1, mode2 = 2, mode3 = 3, mode4 = 4 };
struct Playback {
    PlaybackMode mode;
    uint16_t count; // the repeat count of mode 2
};
uint16_t ReaptTimesFor(Playback playback);
Playback PlaybackFor(uint16_t reaptTimes);

} // namespace settings
