#pragma once

#include "SettingsFolder.h"
#include "platform/base/Text.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// A settings folder holding a list of profiles, each with a profile file, and the saved settings
// whose three modes use the profiles given.
class ProfileListFolder : public SettingsFolder {
protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(settings::PrepareUserFolders());
        settings::ResetSettings(saved_);
    }

    // Profiles named as given, with IDs 0, 1, ...; modes 0..2 use the profiles at the indexes.
    void MakeProfiles(const std::vector<std::u16string>& names, std::array<int32_t, 3> modes) {
        for (size_t i = 0; i < names.size(); ++i) {
            tagPROFILE_ICONINFO descriptor{};
            platform::copy_to_array(descriptor.ProfileName, names[i]);
            descriptor.ProfileColor = 0x123456;
            ASSERT_TRUE(settings::WriteDescriptor(descriptor, static_cast<int32_t>(i)));
        }
        ASSERT_TRUE(settings::WriteListSize(static_cast<int32_t>(names.size())));
        for (int m = 0; m < 3; ++m) {
            ASSERT_TRUE(settings::WriteModeProfileID(m, modes[static_cast<size_t>(m)]));
            saved_.descriptors[m].ProfileID = modes[static_cast<size_t>(m)];
        }
    }

    std::u16string ProfilesFolder() const { return UserFolder() + u"MECHANICAL/Profiles/"; }
    std::u16string ProfilePath(std::u16string_view name) const {
        return ProfilesFolder() + std::u16string(name) + u".ini";
    }
    std::u16string ConfigPath() const { return UserFolder() + u"MECHANICAL/config.ini"; }

    static std::vector<std::u16string> ListedNames() {
        std::vector<std::u16string> names;
        for (const auto& descriptor : settings::ReadProfileList()) {
            names.emplace_back(platform::array_text(descriptor.ProfileName));
        }
        return names;
    }
    // The names of the files in the profiles folder, without ".ini".
    std::set<std::u16string> FileNames() const {
        std::set<std::u16string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(platform::path::native(ProfilesFolder()))) {
            names.insert(platform::path::from_native(entry.path().stem().string()));
        }
        return names;
    }

    tagMECHANICAL_SETTING saved_{};
};
