#pragma once

#include "settings/FactoryMatrix.h"
#include "suite/Limits.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The bytes of every report the agent sends to the keyboard, and the reading of its answers.
// Every report is 8 bytes; command reports start with 07.
namespace agent {

using Report = std::array<uint8_t, 8>;

inline constexpr uint32_t kCommandPauseMs = 20;
// Data reports follow one another at half the command pause.
inline constexpr uint32_t kDataPauseMs = kCommandPauseMs / 2;

using MacroBlock = std::array<uint8_t, suite::kMacroBlockBytes>;
using Combination = std::array<uint8_t, suite::kCombinationKeys>;

// Command reports; mode 0 … 2 goes to the device as 1 … 3.
Report SelectModeCommand(int mode);
// The polling-rate index 0 … 3 as the rate byte 8, 4, 2, 1.
Report PollingCommand(int index);
Report KeyModeCommand(int key_mode);
// The five lighting switches L0 … L4, sent inverted in the order L0, L1, L2, L4, L3.
Report LightCommand(int mode, std::span<const uint8_t, 5> switches);
Report WriteMatrixCommand(int mode);
Report WriteMacroCommand(int mode, int slot);
Report WriteCombinationsCommand();
Report QueryModeCommand();
Report QueryBrightnessCommand(int mode);
Report ReadMatrixCommand(int mode);
Report ReadMacroCommand(int mode, int slot);

// Data cut into 7-byte chunks, each the start of a report whose last byte is 0; the data is
// padded with zero bytes to padded_size first.
std::vector<Report> DataReports(std::span<const uint8_t> data, size_t padded_size);
// The key matrix and one zero byte: 23 reports.
std::vector<Report> MatrixDataReports(const settings::KeyMatrix& matrix);
// A macro block and three zero bytes: 35 reports.
std::vector<Report> MacroDataReports(const MacroBlock& block);
// One combination entry followed by four zero bytes.
Report CombinationReport(const Combination& combination);

// The mode in a mode-query answer (byte 2 − 1).
int ModeFromAnswer(const Report& answer);
// The level in a brightness answer: byte 3, except that bytes 3 and 4 both 4 mean level 3.
int BrightnessFromAnswer(const Report& answer);

} // namespace agent
