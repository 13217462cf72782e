#pragma once

#include "platform/devchannel/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The keyboard's HID protocol, shared by the agent (host side) and the virtual keyboard (device
// side) so that both speak from one table.
namespace suite::protocol {

inline constexpr uint16_t kVendorId = 0x060B;
inline constexpr uint16_t kProductId = 0x650B;

// The keyboard's collections, in the order it announces them: consumer keys, data, commands.
inline constexpr platform::devchannel::CollectionUsage kConsumerCollection{0x0001, 0x000C};
inline constexpr platform::devchannel::CollectionUsage kDataCollection{0xFF00, 0xFF03};
inline constexpr platform::devchannel::CollectionUsage kCommandCollection{0x0001, 0xFF01};
inline constexpr std::array kCollections = {kConsumerCollection, kDataCollection,
                                            kCommandCollection};

// Every report is 8 bytes after its report number.
inline constexpr size_t kReportBytes = 8;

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

// Written data travels in 7-byte chunks, one chunk per report: the matrix and one zero byte,
// a macro block and three zero bytes, one report per combination.
inline constexpr size_t kChunkBytes = 7;
inline constexpr size_t kMatrixReports = 23;
inline constexpr size_t kMacroReports = 35;
inline constexpr size_t kCombinationReports = 10;
// Read-backs stream 8 payload bytes per input report.
inline constexpr size_t kMatrixReadReports = 20;
inline constexpr size_t kMacroReadReports = 38;

// The keyboard slips this report into every read-back stream, after kInterleaveAfter reports;
// a host skips it.
inline constexpr std::array<uint8_t, 8> kInterleavedReport = {0x07, 0x6F, 0x00, 0xB3,
                                                              0x00, 0x00, 0x00, 0x00};
inline constexpr size_t kInterleaveAfter = 10;

// The keyboard's status report: these bytes, then a flag 0 or 1, then zeros. A host ignores it.
inline constexpr std::array<uint8_t, 5> kStatusReportStart = {0x00, 0x07, 0x00, 0x03, 0xD6};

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

} // namespace suite::protocol
