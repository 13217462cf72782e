/*
 * Keeps the page's two copies of the settings in step with the settings files. Load and ReadMode
 * fill the working copy by reset, read and clamp. Commit and CommitPickedProfile write the working
 * copy out and then copy it over the saved copy. HasUnsavedChanges compares the working copy with
 * the saved copy and with the files. A profile picked for a mode is found by comparing that mode's
 * descriptor names in the two copies.
 */
#include "plugin/PageSettings.h"

#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Two descriptors count as the same profile when their names are equal; IDs and colours are not
// compared.
bool SameName(const tagPROFILE_ICONINFO& a, const tagPROFILE_ICONINFO& b) {
    return std::u16string_view(a.ProfileName) == std::u16string_view(b.ProfileName);
}

} // namespace

// Both copies start as the same defaults, so nothing counts as unsaved before Load.
CPageSettings::CPageSettings()
    : working_(std::make_unique<tagMECHANICAL_SETTING>()),
      saved_(std::make_unique<tagMECHANICAL_SETTING>()) {
    settings::ResetSettings(*working_);
    *saved_ = *working_;
}

const tagPROFILE_ICONINFO& CPageSettings::CurrentDescriptor() const {
    return working_->descriptors[working_->mode];
}

void CPageSettings::Load() {
    // Resetting first means a field the file lacks keeps its default instead of a value from an
    // earlier load.
    settings::ResetSettings(*working_);
    settings::ReadSettings(*working_);
    settings::ClampSettings(*working_);
    settings::ClampProfileData(working_->profile, false);
    *saved_ = *working_;
}

void CPageSettings::ReadMode(int mode) {
    // The mode indexes descriptors directly, so the caller must pass a valid mode index.
    working_->mode = static_cast<uint8_t>(mode);
    ReadCurrentProfileInto(working_->profile);
}

void CPageSettings::ReadCurrentProfileInto(tagPROFILE_DATA& profile) const {
    // Reset first so a missing or short profile file still yields a full set of defaults.
    settings::ResetProfileData(profile);
    settings::ReadProfile(CurrentDescriptor().ProfileName, profile);
    settings::ClampProfileData(profile, false);
}

void CPageSettings::Commit() {
    // The pick must be mapped before the saved copy is overwritten below: after that the two names
    // match and the pick could no longer be seen.
    MapPickedProfile();
    settings::WriteSettings(*working_);
    settings::WriteProfile(CurrentDescriptor().ProfileName, working_->profile);
    *saved_ = *working_;
}

// The old profile of the mode gets back its default colour and the mode points at the new one.
void CPageSettings::MapPickedProfile() {
    const int mode = working_->mode;
    if (SameName(working_->descriptors[mode], saved_->descriptors[mode])) {
        return;
    }
    tagPROFILE_ICONINFO& old_descriptor = saved_->descriptors[mode];
    // Only the old profile's own record is rewritten; this change to the saved copy is overwritten
    // when Commit copies the working copy over it.
    old_descriptor.ProfileColor = settings::kDefaultProfileColor;
    settings::WriteDescriptor(old_descriptor, old_descriptor.ProfileID);
    tagPROFILE_ICONINFO& new_descriptor = working_->descriptors[mode];
    settings::WriteModeProfileID(mode, new_descriptor.ProfileID);
    settings::WriteDescriptor(new_descriptor, new_descriptor.ProfileID);
}

bool CPageSettings::HasUnsavedChanges() {
    // A different profile name means unsaved changes without reading any file.
    if (!SameName(CurrentDescriptor(), saved_->descriptors[working_->mode])) {
        return true;
    }
    // The saved profile is reread from its file, so a later Revert brings back what the file holds
    // now.
    ReadCurrentProfileInto(saved_->profile);
    // The records are compared byte for byte, with no field-by-field comparison.
    return std::memcmp(&working_->profile, &saved_->profile, sizeof(tagPROFILE_DATA)) != 0;
}

void CPageSettings::Revert() {
    *working_ = *saved_;
}

std::vector<tagPROFILE_ICONINFO> CPageSettings::OfferedProfiles() const {
    std::vector<tagPROFILE_ICONINFO> offered = settings::ReadProfileList();
    // Drops every listed profile whose ID any mode of the working copy uses, an uncommitted pick
    // included; the remaining entries keep their list order.
    std::erase_if(offered, [this](const tagPROFILE_ICONINFO& entry) {
        return std::any_of(
            std::begin(working_->descriptors), std::end(working_->descriptors),
            [&](const tagPROFILE_ICONINFO& used) { return used.ProfileID == entry.ProfileID; });
    });
    return offered;
}

void CPageSettings::AdoptProfile(const tagPROFILE_ICONINFO& picked) {
    tagPROFILE_ICONINFO& descriptor = working_->descriptors[working_->mode];
    // Only the descriptor is replaced; the profile data stay as they were until ReadMode reads
    // them.
    settings::ReadDescriptor(picked.ProfileID, descriptor);
    descriptor.ProfileColor = settings::kDefaultProfileColor;
}

void CPageSettings::CommitPickedProfile() {
    *saved_ = *working_;
    settings::WriteSettings(*working_);
    const tagPROFILE_ICONINFO& descriptor = CurrentDescriptor();
    settings::WriteProfile(descriptor.ProfileName, working_->profile);
    settings::WriteModeProfileID(working_->mode, descriptor.ProfileID);
}

bool CPageSettings::SetPollingRate(int64_t index) {
    // Only the low byte counts: 0x103 sets rate 3, while 0x104 gives 4 and is rejected with the
    // working copy unchanged.
    const auto low_byte = static_cast<uint8_t>(index & 0xFF);
    if (low_byte > 3) {
        return false;
    }
    working_->pollingRate = low_byte;
    return true;
}

bool CPageSettings::SetKeyMode(uint64_t key_mode) {
    if (key_mode > 1) {
        return false;
    }
    working_->keyMode = static_cast<uint8_t>(key_mode);
    return true;
}

bool CPageSettings::CopyRecordedKey(int group, int index) {
    // The whole profile file is read even when the group or index is then rejected; only one entry
    // is copied. For example, group 1 with index kGKeyCount is out of range and returns false.
    auto scratch = std::make_unique<tagPROFILE_DATA>();
    ReadCurrentProfileInto(*scratch);
    if (group == 0 && index >= 0 && index < static_cast<int>(kKeyCount)) {
        working_->profile.keys[index] = scratch->keys[index];
        return true;
    }
    if (group == 1 && index >= 0 && index < static_cast<int>(kGKeyCount)) {
        working_->profile.gKeys[index] = scratch->gKeys[index];
        return true;
    }
    return false;
}

void CPageSettings::RefreshBrightness() {
    settings::ReadBrightness(*working_);
}
