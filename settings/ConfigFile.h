#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <vector>

// The operations on the main configuration file, "MECHANICAL/config.ini" in the per-user folder.
// Writes report success; callers may ignore a failure, the next write tries again.
namespace settings {

// Fills the settings' mode, key mode, polling-rate index, sync mode and the three mode
// descriptors from the file, writing what a fresh installation lacks: the list size 3, the
// mode-to-profile entries, the default descriptors and their empty profile files. The caller
// resets the record before and clamps it after.
void ReadSettings(tagMECHANICAL_SETTING& settings);
// The same values as ReadSettings, for programs that only watch the settings: nothing is
// written, and a mode without its [ProfileData] entry gets its default descriptor in the record.
void PeekSettings(tagMECHANICAL_SETTING& settings);
// Writes [Setting] Profile, KeyMode, PollingRate and SyncMode together.
bool WriteSettings(const tagMECHANICAL_SETTING& settings);

// The ProfileID used by mode 0..2, -1 when missing.
int32_t ReadModeProfileID(int mode);
bool WriteModeProfileID(int mode, int32_t id);

// Descriptor id: cleared, then ProfileID = id and the four values of [MyXlistIconInfo<id>].
void ReadDescriptor(int32_t id, tagPROFILE_ICONINFO& descriptor);
// Writes the descriptor's five values into [MyXlistIconInfo<id>]. When its profile has no file
// yet, the descriptor's brightness becomes 3 (in the file and in the record) and the profile
// file is created holding only its name. Refused (nothing written) for a name that cannot be a
// file name.
bool WriteDescriptor(tagPROFILE_ICONINFO& descriptor, int32_t id);

// [MyXlistNumber] TotalListNumber: the number of profile descriptors, -1 when missing.
int32_t ReadListSize();
bool WriteListSize(int32_t count);
// The profile list: descriptors 0 .. TotalListNumber - 1, read from TotalListNumber as text.
// A damaged count never makes the list longer than kMaxProfileCount.
inline constexpr int32_t kMaxProfileCount = 1000;
std::vector<tagPROFILE_ICONINFO> ReadProfileList();

bool WriteFirmwareVersion(int32_t version);
bool WritePlugState(int32_t plugged);

// Stores the current mode descriptor's ProfileBright in the section of that descriptor's
// ProfileID (the profile the mode uses), then creates the profile's file when it has none.
// Refused for a profile name that cannot be a file name.
bool WriteBrightness(const tagMECHANICAL_SETTING& settings);
// Brings only the current mode descriptor's ProfileBright up to date from the same section.
void ReadBrightness(tagMECHANICAL_SETTING& settings);

} // namespace settings
