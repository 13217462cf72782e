#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The bytes of the keyboard's HID protocol, shared by the agent (host side) and the virtual
// keyboard (device side) so that both speak from one table.
namespace agent::protocol {

// Command reports: every command starts with kCommand, the second byte says which.
inline constexpr uint8_t kCommand = 0x07;
inline constexpr uint8_t kSetPolling = 0x01;
inline constexpr uint8_t kSelectMode = 0x03;
inline constexpr uint8_t kWriteMatrix = 0x04;
inline constexpr uint8_t kWriteMacro = 0x05;
inline constexpr uint8_t kSetLights = 0x06;
inline constexpr uint8_t kSetKeyMode = 0x11;
inline constexpr uint8_t kWriteCombinations = 0x15;
inline constexpr uint8_t kQueryMode = 0x83;
inline constexpr uint8_t kReadMatrix = 0x84;
inline constexpr uint8_t kReadMacro = 0x85;
inline constexpr uint8_t kQueryBrightness = 0x8C;

// Data travels in 7-byte chunks, one chunk per report.
inline constexpr size_t kChunkBytes = 7;

// The keyboard slips this report into every read-back stream; a host skips it.
inline constexpr std::array<uint8_t, 8> kInterleavedReport = {0x07, 0x6F, 0x00, 0xB3,
                                                              0x00, 0x00, 0x00, 0x00};

// Input reports of the keyboard's events start with this report number.
inline constexpr uint8_t kEventReportNumber = 0x08;

// Event reports carry k (a key position, kOwnEvent or kStatusEvent), s and v.
inline constexpr uint8_t kOwnEvent = 0xFE;    // the keyboard's own switches
inline constexpr uint8_t kStatusEvent = 0xFF; // keyboard status: polling, recording
// s values with kOwnEvent.
inline constexpr uint8_t kBrightnessEvent = 0x01;
inline constexpr uint8_t kModeEvent = 0x04; // v is the new mode + 1
inline constexpr uint8_t kSixKeyEvent = 0x05;
inline constexpr uint8_t kNKeyEvent = 0x06;
// s values with kStatusEvent.
inline constexpr uint8_t kKeyboardEvent = 0xF0;
inline constexpr uint8_t kRecordStarted = 0xF1;
inline constexpr uint8_t kRecordEnded = 0xF2;
inline constexpr uint8_t kRecordAbandoned = 0xF3;
inline constexpr uint8_t kRecordAbandonedOther = 0xF4;

} // namespace agent::protocol
