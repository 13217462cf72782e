/*
 * Builds the 8-byte reports the agent sends and reads two kinds of answer. Command lays out
 * kCommand, the command code and up to three arguments, with zeros after them. Commands that carry
 * a mode pass it through DeviceMode. DataReports splits a byte span into 7-byte chunks, each at
 * the start of a zeroed report. None of these functions keep state between calls.
 */
#include "agent/DeviceReports.h"

#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"

#include <algorithm>

namespace agent {
namespace {

using namespace suite::protocol;

Report Command(uint8_t code, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
    return Report{kCommand, code, a, b, c, 0, 0, 0};
}

// The device numbers modes from 1; the byte keeps the low eight bits of whatever mode a
// request names, computed without signed overflow.
uint8_t DeviceMode(int mode) {
    // E.g. mode 2 gives 3, mode -1 wraps to 0, and 255 gives 0 because only the low byte is kept.
    return static_cast<uint8_t>(static_cast<unsigned>(mode) + 1U);
}

uint8_t Inverted(uint8_t value) {
    // Any nonzero switch becomes 0 and zero becomes 1.
    return value == 0 ? 1 : 0;
}

} // namespace

Report SelectModeCommand(int mode) {
    return Command(kSelectMode, DeviceMode(mode));
}

Report PollingCommand(int index) {
    // An index outside 0 … 3 would shift out of the byte; the settings clamp it to 3 anyway.
    const int clamped = (index < 0 || index > 3) ? 3 : index;
    // Index 0 gives 8, 1 gives 4, 2 gives 2, 3 gives 1; e.g. index 1 shifts 1 left by 2.
    return Command(kSetPolling, static_cast<uint8_t>(1 << (3 - clamped)));
}

Report KeyModeCommand(int key_mode) {
    return Command(kSetKeyMode, static_cast<uint8_t>(key_mode));
}

Report LightCommand(int mode, std::span<const uint8_t, 5> switches) {
    return Report{kCommand,
                  kSetLights,
                  DeviceMode(mode),
                  Inverted(switches[0]),
                  Inverted(switches[1]),
                  Inverted(switches[2]),
                  Inverted(switches[4]),
                  Inverted(switches[3])};
}

Report WriteMatrixCommand(int mode) {
    return Command(kWriteMatrix, DeviceMode(mode), 0x88);
}

Report WriteMacroCommand(int mode, int slot) {
    return Command(kWriteMacro, DeviceMode(mode), static_cast<uint8_t>(slot));
}

Report WriteCombinationsCommand() {
    return Command(kWriteCombinations);
}

Report QueryModeCommand() {
    return Command(kQueryMode);
}

Report QueryBrightnessCommand(int mode) {
    return Command(kQueryBrightness, DeviceMode(mode));
}

Report ReadMatrixCommand(int mode) {
    return Command(kReadMatrix, DeviceMode(mode));
}

Report ReadMacroCommand(int mode, int slot) {
    return Command(kReadMacro, DeviceMode(mode), static_cast<uint8_t>(slot));
}

std::vector<Report> DataReports(std::span<const uint8_t> data, size_t padded_size) {
    const size_t total = std::max(data.size(), padded_size);
    // The report count rounds up and follows the larger of the two sizes, so longer data is never
    // cut; e.g. 15 bytes padded to 14 make 3 reports.
    std::vector<Report> reports((total + kChunkBytes - 1) / kChunkBytes, Report{});
    for (size_t i = 0; i < data.size(); ++i) {
        // Byte i lands in report i / 7 at offset i % 7, so offset 7 of every report stays zero;
        // e.g. byte 15 goes to report 2, offset 1.
        reports[i / kChunkBytes][i % kChunkBytes] = data[i];
    }
    return reports;
}

std::vector<Report> MatrixDataReports(const settings::KeyMatrix& matrix) {
    return DataReports(matrix, kMatrixReports * kChunkBytes);
}

std::vector<Report> MacroDataReports(const MacroBlock& block) {
    return DataReports(block, kMacroReports * kChunkBytes);
}

Report CombinationReport(const Combination& combination) {
    Report report{};
    std::copy(combination.begin(), combination.end(), report.begin());
    return report;
}

int ModeFromAnswer(const Report& answer) {
    // A byte 2 of 0 gives -1.
    return answer[2] - 1;
}

int BrightnessFromAnswer(const Report& answer) {
    if (answer[3] == 4 && answer[4] == 4) {
        return 3;
    }
    return answer[3];
}

} // namespace agent
