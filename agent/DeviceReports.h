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
Report select_mode_command(int mode);
// The polling-rate index 0 … 3 as the rate byte 8, 4, 2, 1.
Report polling_command(int index);
Report key_mode_command(int key_mode);
// The five lighting switches L0 … L4, sent inverted in the order L0, L1, L2, L4, L3.
Report light_command(int mode, std::span<const uint8_t, 5> switches);
Report write_matrix_command(int mode);
Report write_macro_command(int mode, int slot);
Report write_combinations_command();
Report query_mode_command();
Report query_brightness_command(int mode);
Report read_matrix_command(int mode);
Report read_macro_command(int mode, int slot);

// Data cut into 7-byte chunks, each the start of a report whose last byte is 0; the data is
// padded with zero bytes to padded_size first.
std::vector<Report> data_reports(std::span<const uint8_t> data, size_t padded_size);
// The key matrix and one zero byte: 23 reports.
std::vector<Report> matrix_data_reports(const settings::KeyMatrix& matrix);
// A macro block and three zero bytes: 35 reports.
std::vector<Report> macro_data_reports(const MacroBlock& block);
// One combination entry followed by four zero bytes.
Report combination_report(const Combination& combination);

// The mode in a mode-query answer (byte 2 − 1).
int mode_from_answer(const Report& answer);
// The level in a brightness answer: byte 3, except that bytes 3 and 4 both 4 mean level 3.
int brightness_from_answer(const Report& answer);

} // namespace agent
