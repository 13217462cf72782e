/*
 * Reads and writes the suite's config.ini through the platform's private-profile calls. It uses
 * the sections [Setting], [ProfileData], [MyXlistNumber] and one [MyXlistIconInfo<id>] for each
 * profile descriptor. Each operation first asks for the file path; when the path is empty, reads
 * give their fallbacks and writes fail. Writes of several values go through a profile::Batch and
 * reach the file in one commit. ReadSettings also records what a first start lacks and creates new
 * profile files only after its batch is committed, while PeekSettings reads the same values and
 * writes nothing.
 */
#include "settings/ConfigFile.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileIo.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Limits.h"

#include <algorithm>

namespace settings {
namespace {

namespace profile = platform::profile;

constexpr std::u16string_view kSetting = u"Setting";
constexpr std::u16string_view kProfileData = u"ProfileData";
constexpr std::u16string_view kListSection = u"MyXlistNumber";
constexpr std::u16string_view kListKey = u"TotalListNumber";
constexpr std::u16string_view kBrightKey = u"ProfileBright";
constexpr int32_t kMissing = -1;
constexpr int32_t kMinimumListSize = 3;
constexpr int32_t kNewProfileBright = 3;

std::u16string DescriptorSection(int32_t id) {
    // For example, id 4 gives the section "MyXlistIconInfo4".
    return platform::format(u"MyXlistIconInfo%d", id);
}
std::u16string ModeKey(int mode) {
    // Keys are one-based: mode 0 uses "Mode_1".
    return platform::format(u"Mode_%d", mode + 1);
}

int32_t ReadInt(std::u16string_view section, std::u16string_view key, int32_t fallback) {
    const std::u16string file = ConfigFilePath();
    return file.empty() ? fallback : profile::read_int(file, section, key, fallback);
}

bool WriteInt(std::u16string_view section, std::u16string_view key, int32_t value) {
    const std::u16string file = ConfigFilePath();
    return !file.empty() && profile::write_int(file, section, key, value);
}

// A value that does not fit the record's byte becomes 0xFF, which clamping then replaces with
// the default, rather than wrapping into range (258 would otherwise read as mode 2).
uint8_t ReadByte(std::u16string_view key, int32_t fallback) {
    const int32_t value = ReadInt(kSetting, key, fallback);
    return value >= 0 && value <= 0xFF ? static_cast<uint8_t>(value) : 0xFF;
}

// Queues the descriptor's entries into the batch; true when its profile is new (it has no file
// yet, so it starts at the middle brightness and needs its file made), nothing when its name
// cannot be a file name (then nothing is queued).
std::optional<bool> QueueDescriptor(profile::Batch& batch, tagPROFILE_ICONINFO& descriptor,
                                    int32_t id) {
    const std::u16string_view name = platform::array_text(descriptor.ProfileName);
    const auto profileFile = ProfileFilePath(name);
    if (!profileFile) {
        return std::nullopt;
    }
    // A profile counts as new when its file is absent, checked before anything is written.
    const bool isNew = !platform::path::file_exists(*profileFile);
    if (isNew) {
        // The brightness changes in the caller's descriptor too, so the record matches what is
        // queued.
        descriptor.ProfileBright = kNewProfileBright;
    }
    const std::u16string section = DescriptorSection(id);
    batch.write_int(section, u"ProfileID", id);
    batch.write_text(section, u"ProfileName", name);
    batch.write_text(section, u"ProfileIconName", platform::array_text(descriptor.ProfileIconName));
    batch.write_int(section, u"ProfileColor", static_cast<int32_t>(descriptor.ProfileColor));
    batch.write_int(section, kBrightKey, descriptor.ProfileBright);
    return isNew;
}

// Mode m's descriptor: the profile its [ProfileData] entry names, or on first use the mode's
// default profile, which is then recorded for it (into the batch; a new profile's file name is
// added to created).
void ReadModeDescriptor(int mode, tagPROFILE_ICONINFO& descriptor, profile::Batch& batch,
                        std::vector<std::u16string>& created) {
    const int32_t id = ReadModeProfileID(mode);
    if (id != kMissing) {
        ReadDescriptor(id, descriptor);
        return;
    }
    // On first use, mode m is mapped to profile id m. For example, mode 1 gets "Mode_2=1", and
    // descriptor 1, named "Profile 2", is queued into [MyXlistIconInfo1].
    batch.write_int(kProfileData, ModeKey(mode), mode);
    ResetDescriptor(descriptor, mode);
    // A name that cannot be a file name gives nothing, which value_or treats like an existing
    // profile, so no file is queued for creation.
    if (QueueDescriptor(batch, descriptor, mode).value_or(false)) {
        created.emplace_back(platform::array_text(descriptor.ProfileName));
    }
}

void ReadSettingValues(tagMECHANICAL_SETTING& settings) {
    settings.mode = ReadByte(u"Profile", 0);
    settings.keyMode = ReadByte(u"KeyMode", 0);
    settings.pollingRate = ReadByte(u"PollingRate", kDefaultPollingRate);
    settings.syncMode = ReadByte(u"SyncMode", 0);
}

const tagPROFILE_ICONINFO* CurrentDescriptor(const tagMECHANICAL_SETTING& settings) {
    return suite::IsValidMode(settings.mode) ? &settings.descriptors[settings.mode] : nullptr;
}

} // namespace

void ReadSettings(tagMECHANICAL_SETTING& settings) {
    // Each value goes through ReadByte, so a stored value outside 0..255 arrives as 0xFF for the
    // caller's clamping to replace.
    settings.mode = ReadByte(u"Profile", 0);
    settings.keyMode = ReadByte(u"KeyMode", 0);
    settings.pollingRate = ReadByte(u"PollingRate", kDefaultPollingRate);
    settings.syncMode = ReadByte(u"SyncMode", 0);
    // What a first start records goes into config.ini in one write. It is all defaults, written
    // again when missing: new files need no flush to disk.
    const platform::files::FlushScope flush(platform::files::Flush::new_defaults);
    const std::u16string file = ConfigFilePath();
    profile::Batch batch(file);
    // A missing list size reads as -1, so it is raised to 3, and so is any stored 0, 1 or 2.
    if (ReadListSize() < kMinimumListSize) {
        batch.write_int(kListSection, kListKey, kMinimumListSize);
    }
    std::vector<std::u16string> created;
    for (size_t m = 0; m < kModeCount; ++m) {
        ReadModeDescriptor(static_cast<int>(m), settings.descriptors[m], batch, created);
    }
    // With no config path the queued writes are dropped, but the record still holds the
    // descriptors filled in above.
    if (!file.empty()) {
        batch.commit();
    }
    // Profile files are made only after the commit, so config.ini already names them.
    for (const std::u16string& name : created) {
        CreateProfileFile(name);
    }
}

void PeekSettings(tagMECHANICAL_SETTING& settings) {
    ReadSettingValues(settings);
    for (size_t m = 0; m < kModeCount; ++m) {
        const int32_t id = ReadModeProfileID(static_cast<int>(m));
        // Unlike ReadSettings, nothing is queued or created here; the default exists only in the
        // record.
        if (id == kMissing) {
            ResetDescriptor(settings.descriptors[m], static_cast<int>(m));
        } else {
            ReadDescriptor(id, settings.descriptors[m]);
        }
    }
}

bool WriteSettings(const tagMECHANICAL_SETTING& settings) {
    const std::u16string file = ConfigFilePath();
    if (file.empty()) {
        return false;
    }
    profile::Batch batch(file);
    batch.write_int(kSetting, u"Profile", settings.mode);
    batch.write_int(kSetting, u"KeyMode", settings.keyMode);
    batch.write_int(kSetting, u"PollingRate", settings.pollingRate);
    batch.write_int(kSetting, u"SyncMode", settings.syncMode);
    return batch.commit();
}

int32_t ReadModeProfileID(int mode) {
    return ReadInt(kProfileData, ModeKey(mode), kMissing);
}

bool WriteModeProfileID(int mode, int32_t id) {
    return WriteInt(kProfileData, ModeKey(mode), id);
}

void ReadDescriptor(int32_t id, tagPROFILE_ICONINFO& descriptor) {
    // The record is cleared first, so a missing section leaves zeros and empty names rather than
    // values from the previous record.
    descriptor = {};
    descriptor.ProfileID = id;
    const std::u16string file = ConfigFilePath();
    if (file.empty()) {
        return;
    }
    const std::u16string section = DescriptorSection(id);
    platform::copy_to_array(descriptor.ProfileName,
                            profile::read_text(file, section, u"ProfileName"));
    platform::copy_to_array(descriptor.ProfileIconName,
                            profile::read_text(file, section, u"ProfileIconName"));
    // The colour is stored as a signed integer and cast back, so a stored -1 reads as 0xFFFFFFFF;
    // a missing key gives 0.
    descriptor.ProfileColor =
        static_cast<uint32_t>(profile::read_int(file, section, u"ProfileColor", 0));
    descriptor.ProfileBright = profile::read_int(file, section, kBrightKey, 0);
}

bool WriteDescriptor(tagPROFILE_ICONINFO& descriptor, int32_t id) {
    const std::u16string file = ConfigFilePath();
    if (file.empty()) {
        return false;
    }
    profile::Batch batch(file);
    // Nothing in the result means nothing was queued; the batch is never committed and the write
    // is refused.
    const auto isNew = QueueDescriptor(batch, descriptor, id);
    if (!isNew) {
        return false;
    }
    const bool written = batch.commit();
    // The config is committed first. A profile file is created only for a new profile, and a
    // failed creation makes the result false even when the commit succeeded.
    return (!*isNew || CreateProfileFile(platform::array_text(descriptor.ProfileName))) && written;
}

int32_t ReadListSize() {
    return ReadInt(kListSection, kListKey, kMissing);
}

bool WriteListSize(int32_t count) {
    return WriteInt(kListSection, kListKey, count);
}

std::vector<tagPROFILE_ICONINFO> ReadProfileList() {
    const std::u16string file = ConfigFilePath();
    // The count is read as text and passed through leading_int, unlike ReadListSize, which reads
    // it as an integer.
    const int32_t count =
        file.empty() ? 0 : platform::leading_int(profile::read_text(file, kListSection, kListKey));
    // A negative count gives an empty list, and a count above 1000 gives 1000 entries.
    std::vector<tagPROFILE_ICONINFO> list(std::clamp(count, 0, kMaxProfileCount));
    for (size_t id = 0; id < list.size(); ++id) {
        // Entry i is read from [MyXlistIconInfo<i>], so a descriptor's position in the list equals
        // its ProfileID.
        ReadDescriptor(static_cast<int32_t>(id), list[id]);
    }
    return list;
}

bool WriteDeviceState(std::optional<int32_t> version, int32_t plugged) {
    const std::u16string file = ConfigFilePath();
    if (file.empty()) {
        return false;
    }
    profile::Batch batch(file);
    if (version) {
        // FWVersion is written only when a version is given; Plug is written every time.
        batch.write_int(kSetting, u"FWVersion", *version);
    }
    batch.write_int(kSetting, u"Plug", plugged);
    return batch.commit();
}

// The brightness belongs to config.ini and is written whatever the profile's name; only the
// profile file it names needs a name that can be a file name.
bool WriteBrightness(const tagMECHANICAL_SETTING& settings) {
    // A mode out of range gives no descriptor, and the call returns false with nothing written.
    const tagPROFILE_ICONINFO* descriptor = CurrentDescriptor(settings);
    if (descriptor == nullptr) {
        return false;
    }
    const bool written =
        WriteInt(DescriptorSection(descriptor->ProfileID), kBrightKey, descriptor->ProfileBright);
    // The result of creating the file does not change the return value.
    CreateProfileFile(platform::array_text(descriptor->ProfileName));
    return written;
}

void ReadBrightness(tagMECHANICAL_SETTING& settings) {
    if (!suite::IsValidMode(settings.mode)) {
        return;
    }
    tagPROFILE_ICONINFO& descriptor = settings.descriptors[settings.mode];
    descriptor.ProfileBright =
        ReadInt(DescriptorSection(descriptor.ProfileID), kBrightKey, descriptor.ProfileBright);
}

} // namespace settings
