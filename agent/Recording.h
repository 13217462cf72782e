#pragma once

#include "agent/DeviceReports.h"
#include "settings/Records.h"
#include "suite/Limits.h"

#include <cstdint>

// Macros recorded on the keyboard itself ("on the fly"): where the keyboard put the recording and
// how its macro block becomes a key assignment or the file "InstBtn.macro".
namespace agent {

// No recording under way.
inline constexpr uint8_t kNoRecording = 0xFF;

// The keyboard's macro slot of a recording on the key at position. The slot after the six the
// keyboard keeps for itself and those the profile's combination and recorded-macro keys use,
// unless the keyboard's matrix (all zero when it could not be read) shows the key already plays
// a macro slot.
int RecordingSlot(const tagPROFILE_DATA& profile, const settings::KeyMatrix& matrix,
                  uint8_t position);

// The repeat value of a macro block: its first two bytes, most significant first.
uint16_t BlockRepeat(const MacroBlock& block);

// Makes the key play the recorded block: a macro (kind 2, code 0x200) without name or picture,
// with the block's repeat value and events; the count is the events before the first empty one.
// The program path stays.
void AssignRecording(tagBUTTON_INFO& key, const MacroBlock& block);

// The macro file of a recording on the instant position: no paths, the block's repeat value and
// events.
MacroRecord InstantRecording(const MacroBlock& block);

} // namespace agent
