#include "settings/ProfileTransfer.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileIo.h"
#include "platform/system/OutputFile.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/NameCheck.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Limits.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

namespace path = platform::path;
namespace files = platform::files;

// The system's temporary folder: TMPDIR when it names a folder, else /tmp. Asked with an error
// code, since a TMPDIR naming a missing folder must not end the program.
std::filesystem::path TemporaryFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : folder;
}

// A folder of its own below the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (TemporaryFolder() / "halvra-import-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !folder_.empty(); }
    std::u16string folder() const { return path::with_separator(path::from_native(folder_)); }

private:
    std::string folder_;
};

bool NameTaken(const std::vector<tagPROFILE_ICONINFO>& list, std::u16string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const tagPROFILE_ICONINFO& descriptor) {
        return platform::equals_no_case(platform::array_text(descriptor.ProfileName), name);
    });
}

// Reads the profile from a copy of the chosen file, so that the read's bookkeeping entry lands
// in the copy and the user's file stays as it was.
bool ReadProfileCopy(const std::string& bytes, std::u16string_view name, tagPROFILE_DATA& profile) {
    const ScratchFolder scratch;
    const auto copy = ProfileFilePath(name, scratch.folder());
    if (!scratch.made() || !copy || !files::write_file(path::native(*copy), bytes)) {
        return false;
    }
    if (!HoldsProfile(name, scratch.folder())) {
        return false;
    }
    ResetProfileData(profile);
    const bool read = ReadProfile(name, profile, scratch.folder());
    ClampProfileData(profile, false);
    return read;
}

// The bytes of a listed profile's file. A profile without a file reads as the defaults: it
// gives what making its file would write, made in a scratch folder so the settings stay as
// they are.
std::optional<std::string> ProfileBytes(std::u16string_view name) {
    const auto file = ProfileFilePath(name);
    if (!file) {
        return std::nullopt;
    }
    if (path::file_exists(*file)) {
        return files::read_file(path::native(*file));
    }
    const ScratchFolder scratch;
    const auto stand_in = ProfileFilePath(name, scratch.folder());
    if (!scratch.made() || !stand_in || !CreateProfileFile(name, scratch.folder())) {
        return std::nullopt;
    }
    return files::read_file(path::native(*stand_in));
}

} // namespace

std::optional<size_t> FindProfile(const std::vector<tagPROFILE_ICONINFO>& list,
                                  std::u16string_view name) {
    std::optional<size_t> loose;
    size_t loose_count = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::u16string_view listed = platform::array_text(list[i].ProfileName);
        if (listed == name) {
            return i;
        }
        if (platform::equals_no_case(listed, name)) {
            loose = i;
            ++loose_count;
        }
    }
    return loose_count == 1 ? loose : std::nullopt;
}

bool InsertDescriptor(tagPROFILE_ICONINFO descriptor, int32_t position) {
    std::vector<tagPROFILE_ICONINFO> list = ReadProfileList();
    const auto count = static_cast<int32_t>(list.size());
    position = std::clamp(position, 0, count);
    bool ok = true;
    for (int32_t r = count - 1; r >= position; --r) {
        list[static_cast<size_t>(r)].ProfileID = r + 1;
        ok = WriteDescriptor(list[static_cast<size_t>(r)], r + 1) && ok;
    }
    for (int mode = 0; mode < static_cast<int>(suite::kModeCount); ++mode) {
        const int32_t id = ReadModeProfileID(mode);
        if (id >= position) {
            ok = WriteModeProfileID(mode, id + 1) && ok;
        }
    }
    descriptor.ProfileColor = kDefaultProfileColor;
    descriptor.ProfileID = position;
    ok = WriteDescriptor(descriptor, position) && ok;
    return WriteListSize(count + 1) && ok;
}

TransferResult ExportProfile(std::u16string_view name, std::u16string_view destination) {
    const std::vector<tagPROFILE_ICONINFO> list = ReadProfileList();
    const auto index = FindProfile(list, name);
    if (!index) {
        return TransferResult::not_found;
    }
    const auto bytes = ProfileBytes(platform::array_text(list[*index].ProfileName));
    if (!bytes) {
        return TransferResult::not_found;
    }
    files::OutputFile out;
    std::string reason;
    const bool written = out.open(path::native(destination), reason) && out.write(*bytes, reason) &&
                         out.commit(reason);
    return written ? TransferResult::ok : TransferResult::write_failed;
}

TransferResult ImportProfile(std::u16string_view source, std::u16string& imported_name,
                             int32_t position) {
    imported_name = path::stem_of(path::name_of(source));
    if (!IsStorableProfileName(imported_name)) {
        return TransferResult::bad_name;
    }
    if (NameTaken(ReadProfileList(), imported_name)) {
        return TransferResult::name_taken;
    }
    const std::string file = path::native(source);
    std::string reason;
    const auto bytes = files::read_regular_file(file, kImportLimit, reason);
    if (!bytes) {
        // A file that is there and readable but cannot be taken (a FIFO, a device, a file too
        // large) is not a profile.
        struct stat info {};
        const bool readable = ::stat(file.c_str(), &info) == 0 && ::access(file.c_str(), R_OK) == 0;
        return readable ? TransferResult::not_a_profile : TransferResult::not_found;
    }
    auto profile = std::make_unique<tagPROFILE_DATA>();
    if (!ReadProfileCopy(*bytes, imported_name, *profile)) {
        return TransferResult::not_a_profile;
    }
    if (!WriteProfile(imported_name, *profile)) {
        return TransferResult::write_failed;
    }
    tagPROFILE_ICONINFO descriptor{};
    platform::copy_to_array(descriptor.ProfileName, imported_name);
    const bool listed = InsertDescriptor(descriptor, position);
    return listed ? TransferResult::ok : TransferResult::write_failed;
}

} // namespace settings
