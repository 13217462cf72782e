#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The match between the program in the foreground and the programs linked to the three modes'
// profiles.
namespace agent {

// The agent window's timer for the linked-program check, and its period while the keyboard is
// connected.
inline constexpr uint32_t kLinkedProgramTimer = 0x1001;
inline constexpr uint32_t kLinkedProgramPeriodMs = 2000;

// Per mode, the profile's three linked programs as full paths (empty = unused).
using LinkedProgramTable = char16_t[kModeCount][kLinkedProgramCount][kTextUnits];

// The file name of a stored path: the part after its last '/' or '\' (profiles made elsewhere
// may hold either separator).
std::u16string_view ProgramFileName(std::u16string_view path);

// The device family's on-screen display programs, which never decide the mode.
bool IsExcludedProgram(std::u16string_view exe_name);

// The mode whose profile links the program with this executable name: modes 0, 1, 2 in order
// and links 0, 1, 2 within a mode, the first equal name wins. Names are compared without ASCII
// case, with or without ".exe" on either side. Nothing for an excluded, empty or unlinked name.
std::optional<int> MatchLinkedProgram(const LinkedProgramTable& table,
                                      std::u16string_view exe_name);

} // namespace agent
