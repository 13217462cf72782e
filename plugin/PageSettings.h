#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <memory>
#include <vector>

// The main page's settings: the working copy the tabs edit and the saved copy that tells what is
// unsaved, with every operation that reads or writes the settings files for the page. Nothing
// here touches a window.
class CPageSettings {
public:
    CPageSettings();

    tagMECHANICAL_SETTING& Working() { return *working_; }
    const tagMECHANICAL_SETTING& Working() const { return *working_; }
    const tagMECHANICAL_SETTING& Saved() const { return *saved_; }
    int Mode() const { return working_->mode; }
    const tagPROFILE_ICONINFO& CurrentDescriptor() const;

    // Reads the main configuration file into the working copy (clamped) and makes the saved copy
    // equal. The profile data are not read here.
    void Load();
    // Makes mode current and reads its profile into the working copy (clamped). Writes nothing
    // but what reading a missing profile creates.
    void ReadMode(int mode);
    // Commits the working copy: a profile picked for the current mode since the last commit is
    // mapped to the mode, then [Setting] and the current profile are written. The saved copy
    // follows, so a later revert never brings back values older than the files.
    void Commit();
    // True when the current mode's profile name differs from the saved copy's, or its profile
    // data differ from what its file holds.
    bool HasUnsavedChanges();
    // Working copy = saved copy.
    void Revert();

    // The profiles no mode uses, in list order.
    std::vector<tagPROFILE_ICONINFO> OfferedProfiles() const;
    // A profile picked from the offered ones becomes the current mode's descriptor (with the
    // default colour); the caller reads its data with ReadMode, then commits the pick.
    void AdoptProfile(const tagPROFILE_ICONINFO& picked);
    // Writes the pick at once: [Setting], the profile and the mode's profile ID. The agent is not
    // told; the keyboard gets the profile with the next Apply.
    void CommitPickedProfile();

    // The keyboard's own changes, as the agent reports them.
    bool SetPollingRate(int64_t index);
    bool SetKeyMode(uint64_t key_mode);
    // Copies one key assignment from the current profile's file: group 0 a key, group 1 a G-key.
    bool CopyRecordedKey(int group, int index);
    // Brings only the current descriptor's brightness up to date from the main configuration.
    void RefreshBrightness();

private:
    void ReadCurrentProfileInto(tagPROFILE_DATA& profile) const;
    void MapPickedProfile();

    std::unique_ptr<tagMECHANICAL_SETTING> working_;
    std::unique_ptr<tagMECHANICAL_SETTING> saved_;
};
