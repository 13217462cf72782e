/*
 * Builds and reads the three-byte macro steps and the playback value stored in "ReaptTimes". A
 * step keeps a press flag in the top bit of b0, a 15-bit delay or distance in the rest of b0 and
 * b1, and a key code or movement direction in b2. Writers build relative moves as two slots and
 * absolute moves as four slots, the first two of which drive the pointer into the top-left corner.
 * ReadMovementGroup recognises those same layouts when they are read back. ReaptTimesFor and
 * PlaybackFor convert between the editor's four modes and the one stored number.
 */
#include "settings/MacroEvents.h"

#include <algorithm>
#include <cstdlib>

namespace settings {
namespace {

constexpr uint8_t kPressBit = 0x80;
constexpr uint8_t kPositiveBit = 0x01;
constexpr uint8_t kHorizontalBit = 0x02;
constexpr uint16_t kRepeatMode1 = 1;
constexpr uint16_t kRepeatMode3 = 0xFFFF;
constexpr uint16_t kRepeatMode4 = 0;

// Clamps to the 15-bit field: a distance of 40000 becomes 0x7FFF (32767), and a negative value
// becomes 0.
uint16_t Distance(int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, kMaxFifteenBits));
}

// The slot of one axis: the positive direction for a value above zero, else the negative one
// (a zero distance then carries the negative code, as the writers have always stored it).
MacroEvent AxisEvent(int64_t value, bool horizontal) {
    // Of the four direction codes, bit 0 is set only in down and right, and bit 1 only in left and
    // right; SignedDistance and AddToAxis test these bits.
    const uint8_t negative = horizontal ? kMoveLeft : kMoveUp;
    const uint8_t positive = horizontal ? kMoveRight : kMoveDown;
    // For example, AxisEvent(-30, true) gives distance 30 with kMoveLeft, and AxisEvent(45, false)
    // gives 45 with kMoveDown.
    return MoveEvent(Distance(std::llabs(value)), value > 0 ? positive : negative);
}

int32_t SignedDistance(const MacroEvent& event) {
    const int32_t distance = FifteenBits(event);
    // Reverses AxisEvent: a stored (30, kMoveLeft) reads back as -30, and (45, kMoveDown) as 45.
    return (event.b2 & kPositiveBit) != 0 ? distance : -distance;
}

// Slots that are not movements are skipped, so a short or broken group leaves that axis at 0.
void AddToAxis(const MacroEvent& event, MovementGroup& group) {
    if (!IsMovement(event)) {
        return;
    }
    ((event.b2 & kHorizontalBit) != 0 ? group.x : group.y) = SignedDistance(event);
}

} // namespace

bool IsEmpty(const MacroEvent& event) {
    return event.b0 == 0 && event.b1 == 0 && event.b2 == 0;
}

bool IsMovement(const MacroEvent& event) {
    return event.b2 >= kMoveUp && event.b2 <= kMoveRight;
}

bool IsPress(const MacroEvent& event) {
    return (event.b0 & kPressBit) != 0;
}

uint16_t FifteenBits(const MacroEvent& event) {
    // For b0 = 0x92 and b1 = 0x34, the press bit is dropped and the result is 0x1234.
    return static_cast<uint16_t>(((event.b0 & 0x7F) << 8) | event.b1);
}

void SetFifteenBits(MacroEvent& event, uint16_t value) {
    // Values above 0x7FFF are cut before the split, so the high part never reaches the press bit.
    value = std::min(value, kMaxFifteenBits);
    event.b0 = static_cast<uint8_t>((event.b0 & kPressBit) | (value >> 8));
    event.b1 = static_cast<uint8_t>(value & 0xFF);
}

uint16_t DelayUnitsFromMs(int64_t ms) {
    // For example, 1250 ms gives 62 units, which DelayMs reads back as 1240 ms; the 610000 ms
    // limit gives 30500 units, which is below 0x7FFF.
    return static_cast<uint16_t>(std::clamp<int64_t>(ms, 0, kMaxDelayMs) / kDelayUnitMs);
}

void SetDelayMs(MacroEvent& event, int64_t ms) {
    SetFifteenBits(event, DelayUnitsFromMs(ms));
}

int32_t DelayMs(const MacroEvent& event) {
    return FifteenBits(event) * kDelayUnitMs;
}

MacroEvent KeyEvent(bool press, int64_t delayMs, uint8_t code) {
    // The code is placed first and the delay is added afterwards, so SetFifteenBits can keep the
    // press bit set here.
    MacroEvent event{press ? kPressBit : uint8_t{0}, 0, code};
    SetDelayMs(event, delayMs);
    return event;
}

MacroEvent MoveEvent(uint16_t distance, uint8_t direction) {
    MacroEvent event{0, 0, direction};
    SetFifteenBits(event, distance);
    return event;
}

RelativeMoveSlots RelativeMove(int32_t dx, int32_t dy) {
    return {{AxisEvent(dx, true), AxisEvent(dy, false)}};
}

AbsoluteMoveSlots AbsoluteMove(int32_t x, int32_t y) {
    // A point left of or above the screen's corner cannot be reached beyond the corner.
    return {{MoveEvent(kAbsoluteHomeDistance, kMoveLeft), MoveEvent(kAbsoluteHomeDistance, kMoveUp),
             AxisEvent(std::max(x, 0), true), AxisEvent(std::max(y, 0), false)}};
}

MovementGroup ReadMovementGroup(std::span<const MacroEvent> events) {
    // The test looks only at the distances of the first two slots, not at their directions.
    const bool absolute = events.size() >= 2 && FifteenBits(events[0]) == kAbsoluteHomeDistance &&
                          FifteenBits(events[1]) == kAbsoluteHomeDistance;
    MovementGroup group{absolute, absolute ? 4 : 2, 0, 0};
    // Cuts the group at the end of the span, so a four-slot group found near the end of the area
    // reads only the slots it has.
    group.slots = std::min<int>(group.slots, static_cast<int>(events.size()));
    // An absolute group skips its two home slots, so x and y are the target point read from slots
    // 2 and 3.
    for (int i = absolute ? 2 : 0; i < group.slots; ++i) {
        AddToAxis(events[i], group);
    }
    return group;
}

int CountNonEmpty(std::span<const MacroEvent> events) {
    return static_cast<int>(
        std::ranges::count_if(events, [](const MacroEvent& e) { return !IsEmpty(e); }));
}

uint16_t ReaptTimesFor(Playback playback) {
    switch (playback.mode) {
    case PlaybackMode::mode1:
        return kRepeatMode1;
    case PlaybackMode::mode3:
        return kRepeatMode3;
    case PlaybackMode::mode4:
        return kRepeatMode4;
    default:
        // Mode 2 stores its count directly; a count of 0, 1 or 0xFFFF therefore reads back through
        // PlaybackFor as mode 4, 1 or 3.
        return playback.count;
    }
}

Playback PlaybackFor(uint16_t reaptTimes) {
    switch (reaptTimes) {
    case kRepeatMode1:
        return {PlaybackMode::mode1, 0};
    case kRepeatMode3:
        return {PlaybackMode::mode3, 0};
    case kRepeatMode4:
        return {PlaybackMode::mode4, 0};
    default:
        // Every value outside the three fixed ones reads as mode 2 with that count; for example, 5
        // gives mode 2 with count 5.
        return {PlaybackMode::mode2, reaptTimes};
    }
}

} // namespace settings
