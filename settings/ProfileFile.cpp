/*
 * Maps a profile's data onto keys of the [GROUP] section in its "<name>.ini" file. Key names are
 * built from the entry index starting at 0. Structured records are stored as binary blobs through
 * the profile layer. Each operation first resolves the path with ProfileFilePath and stops with
 * false when the name is refused. Reads take a single snapshot of the file, and writes go through
 * one batch committed at the end.
 */
#include "settings/ProfileFile.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/UserFolder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace settings {
namespace {

namespace profile = platform::profile;

constexpr std::u16string_view kSection = u"GROUP";
constexpr std::u16string_view kNameKey = u"CurrentProfileName";

std::u16string LinkKey(size_t i) {
    // Index 0 gives "LinkExe0"; the key functions below follow the same pattern.
    return platform::format(u"LinkExe%d", i);
}
std::u16string KeyKey(size_t i) {
    return platform::format(u"BUTTON_INFO_%d", i);
}
std::u16string GKeyKey(size_t i) {
    return platform::format(u"G_BUTTON_INFO_%d", i);
}

void ReadLinks(const profile::Snapshot& file, char16_t (&paths)[kLinkedProgramCount][kTextUnits]) {
    // Zeroed first, so a missing link key leaves an empty path rather than old text.
    std::memset(paths, 0, sizeof paths);
    for (size_t i = 0; i < kLinkedProgramCount; ++i) {
        platform::copy_to_array(paths[i], file.read_text(kSection, LinkKey(i)));
    }
}

template <typename Record>
void ReadRecord(const profile::Snapshot& file, std::u16string_view key, Record& record) {
    // The read result is ignored, so a missing or damaged record keeps whatever the caller put in
    // the field.
    file.read_struct(kSection, key, &record, sizeof record);
}

template <typename Record>
void WriteRecord(profile::Batch& batch, std::u16string_view key, const Record& record) {
    batch.write_struct(kSection, key, &record, sizeof record);
}

} // namespace

bool ReadProfile(std::u16string_view name, tagPROFILE_DATA& data, std::u16string_view folder) {
    const auto file = ProfileFilePath(name, folder);
    if (!file) {
        return false;
    }
    // The name entry records which profile the file belongs to; writing it also creates a
    // missing file, so the profile exists from its first use on.
    profile::write_text(*file, kSection, kNameKey, name);
    // Every record from one reading of the file.
    const profile::Snapshot snapshot(*file);
    ReadLinks(snapshot, data.linkExe);
    ReadRecord(snapshot, u"LIGHT_INFO", data.light);
    ReadRecord(snapshot, u"PERFORMANCE_INFO", data.performance);
    for (size_t i = 0; i < kKeyCount; ++i) {
        ReadRecord(snapshot, KeyKey(i), data.keys[i]);
    }
    for (size_t i = 0; i < kGKeyCount; ++i) {
        ReadRecord(snapshot, GKeyKey(i), data.gKeys[i]);
    }
    return true;
}

bool HoldsProfile(std::u16string_view name, std::u16string_view folder) {
    const auto file = ProfileFilePath(name, folder);
    if (!file || !platform::path::file_exists(*file)) {
        return false;
    }
    const profile::Snapshot snapshot(*file);
    auto holds = [&](std::u16string_view key) {
        // The default is a line break, which no value read from a single line can equal, so any
        // other result means the key is present.
        return snapshot.read_text(kSection, key, u"\n") != u"\n";
    };
    std::vector<std::u16string> keys = {std::u16string(kNameKey), u"LIGHT_INFO",
                                        u"PERFORMANCE_INFO"};
    for (size_t i = 0; i < kLinkedProgramCount; ++i) {
        keys.push_back(LinkKey(i));
    }
    for (size_t i = 0; i < kKeyCount; ++i) {
        keys.push_back(KeyKey(i));
    }
    for (size_t i = 0; i < kGKeyCount; ++i) {
        keys.push_back(GKeyKey(i));
    }
    // True as soon as one key is present; a file with the section but none of these keys holds no
    // profile.
    return std::any_of(keys.begin(), keys.end(), holds);
}

bool WriteProfile(std::u16string_view name, const tagPROFILE_DATA& data,
                  std::u16string_view folder) {
    const auto file = ProfileFilePath(name, folder);
    if (!file) {
        return false;
    }
    profile::Batch batch(*file);
    // The name entry is rewritten together with the data, so an exported or renamed file names the
    // profile it now belongs to.
    batch.write_text(kSection, kNameKey, name);
    for (size_t i = 0; i < kLinkedProgramCount; ++i) {
        batch.write_text(kSection, LinkKey(i), platform::array_text(data.linkExe[i]));
    }
    WriteRecord(batch, u"LIGHT_INFO", data.light);
    WriteRecord(batch, u"PERFORMANCE_INFO", data.performance);
    for (size_t i = 0; i < kKeyCount; ++i) {
        WriteRecord(batch, KeyKey(i), data.keys[i]);
    }
    for (size_t i = 0; i < kGKeyCount; ++i) {
        WriteRecord(batch, GKeyKey(i), data.gKeys[i]);
    }
    // Nothing is written until commit, so the file is replaced in one step and its success decides
    // the result.
    return batch.commit();
}

bool ReadLinkedPrograms(std::u16string_view name,
                        char16_t (&paths)[kLinkedProgramCount][kTextUnits],
                        std::u16string_view folder) {
    const auto file = ProfileFilePath(name, folder);
    // Cleared before the refusal check, so a refused name still leaves the caller with three empty
    // paths.
    std::memset(paths, 0, sizeof paths);
    if (!file) {
        return false;
    }
    ReadLinks(profile::Snapshot(*file), paths);
    return true;
}

bool CreateProfileFile(std::u16string_view name, std::u16string_view folder) {
    const auto file = ProfileFilePath(name, folder);
    if (!file) {
        return false;
    }
    // Short-circuits on an existing file, so that file is neither touched nor rewritten.
    return platform::path::file_exists(*file) ||
           profile::write_text(*file, kSection, kNameKey, name);
}

} // namespace settings
