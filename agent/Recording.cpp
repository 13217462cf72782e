/*
 * Turns a macro block read from the keyboard into stored records. The block's first two bytes are
 * the repeat value, and the rest is copied byte for byte as the event array; the static_assert
 * keeps that array the same size as the block. RecordingSlot works out which keyboard slot holds a
 * new recording.
 */
#include "agent/Recording.h"

#include "settings/FunctionCodes.h"
#include "settings/MacroEvents.h"
#include "suite/Limits.h"

#include <algorithm>
#include <cstring>

namespace agent {
namespace {

constexpr int kReservedSlots = 6;
constexpr size_t kEventBytes = sizeof(MacroEvent) * kMacroEventCount;
static_assert(suite::kMacroBlockBytes == 2 + kEventBytes);

// Keys the keyboard gives a slot of its own: combinations and the agent's recordings.
bool UsesRecordingSlot(const tagBUTTON_INFO& key) {
    return key.kind == KeyKind::function && (key.functionCode == settings::kKeyCombinationCode ||
                                             key.functionCode == settings::kFirstMacroFunctionCode);
}

void CopyEvents(MacroEvent (&events)[kMacroEventCount], const MacroBlock& block) {
    std::memcpy(events, block.data() + 2, kEventBytes);
}

} // namespace

int RecordingSlot(const tagPROFILE_DATA& profile, const settings::KeyMatrix& matrix,
                  uint8_t position) {
    const int code = position < matrix.size() ? matrix[position] : 0;
    const int played = code - settings::kFirstMacroSlotCode;
    // A matrix code within the macro-slot range names the slot directly: kFirstMacroSlotCode + 3
    // gives slot 3.
    if (played >= 0 && played < static_cast<int>(suite::kMacroSlots)) {
        return played;
    }
    // Otherwise the next free slot is used: with two combination keys and one recorded macro in
    // the profile, the slot is 6 + 3 = 9.
    return kReservedSlots +
           static_cast<int>(std::ranges::count_if(profile.keys, UsesRecordingSlot));
}

uint16_t BlockRepeat(const MacroBlock& block) {
    // Bytes 0x01, 0x2C give 300.
    return static_cast<uint16_t>((block[0] << 8) | block[1]);
}

void AssignRecording(tagBUTTON_INFO& key, const MacroBlock& block) {
    std::ranges::fill(key.macroName, u'\0');
    std::ranges::fill(key.iconPath, u'\0');
    key.kind = KeyKind::function;
    key.functionCode = settings::kFirstMacroFunctionCode;
    key.repeat = BlockRepeat(block);
    CopyEvents(key.events, block);
    // With no empty event, the count is the whole array.
    const auto end = std::ranges::find_if(key.events, settings::IsEmpty);
    key.eventCount = static_cast<uint8_t>(end - std::begin(key.events));
}

MacroRecord InstantRecording(const MacroBlock& block) {
    MacroRecord record{};
    record.repeat = BlockRepeat(block);
    CopyEvents(record.events, block);
    return record;
}

} // namespace agent
