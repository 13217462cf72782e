#include "agent/DeviceReports.h"

#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"

#include <algorithm>

namespace agent {
namespace {

using namespace suite::protocol;

Report command(uint8_t code, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
    return Report{kCommand, code, a, b, c, 0, 0, 0};
}

// The device numbers modes from 1; the byte keeps the low eight bits of whatever mode a
// request names, computed without signed overflow.
uint8_t device_mode(int mode) {
    return static_cast<uint8_t>(static_cast<unsigned>(mode) + 1U);
}

uint8_t inverted(uint8_t value) {
    return value == 0 ? 1 : 0;
}

} // namespace

Report select_mode_command(int mode) {
    return command(kSelectMode, device_mode(mode));
}

Report polling_command(int index) {
    // An index outside 0 … 3 would shift out of the byte; the settings clamp it to 3 anyway.
    const int clamped = (index < 0 || index > 3) ? 3 : index;
    return command(kSetPolling, static_cast<uint8_t>(1 << (3 - clamped)));
}

Report key_mode_command(int key_mode) {
    return command(kSetKeyMode, static_cast<uint8_t>(key_mode));
}

Report light_command(int mode, std::span<const uint8_t, 5> switches) {
    return Report{kCommand,
                  kSetLights,
                  device_mode(mode),
                  inverted(switches[0]),
                  inverted(switches[1]),
                  inverted(switches[2]),
                  inverted(switches[4]),
                  inverted(switches[3])};
}

Report write_matrix_command(int mode) {
    return command(kWriteMatrix, device_mode(mode), 0x88);
}

Report write_macro_command(int mode, int slot) {
    return command(kWriteMacro, device_mode(mode), static_cast<uint8_t>(slot));
}

Report write_combinations_command() {
    return command(kWriteCombinations);
}

Report query_mode_command() {
    return command(kQueryMode);
}

Report query_brightness_command(int mode) {
    return command(kQueryBrightness, device_mode(mode));
}

Report read_matrix_command(int mode) {
    return command(kReadMatrix, device_mode(mode));
}

Report read_macro_command(int mode, int slot) {
    return command(kReadMacro, device_mode(mode), static_cast<uint8_t>(slot));
}

std::vector<Report> data_reports(std::span<const uint8_t> data, size_t padded_size) {
    const size_t total = std::max(data.size(), padded_size);
    std::vector<Report> reports((total + kChunkBytes - 1) / kChunkBytes, Report{});
    for (size_t i = 0; i < data.size(); ++i) {
        reports[i / kChunkBytes][i % kChunkBytes] = data[i];
    }
    return reports;
}

std::vector<Report> matrix_data_reports(const settings::KeyMatrix& matrix) {
    return data_reports(matrix, kMatrixReports * kChunkBytes);
}

std::vector<Report> macro_data_reports(const MacroBlock& block) {
    return data_reports(block, kMacroReports * kChunkBytes);
}

Report combination_report(const Combination& combination) {
    Report report{};
    std::copy(combination.begin(), combination.end(), report.begin());
    return report;
}

int mode_from_answer(const Report& answer) {
    return answer[2] - 1;
}

int brightness_from_answer(const Report& answer) {
    if (answer[3] == 4 && answer[4] == 4) {
        return 3;
    }
    return answer[3];
}

} // namespace agent
