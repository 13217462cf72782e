#include "settings/SettingsBackup.h"

#include "platform/base/Path.h"
#include "platform/system/FileIo.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/TarArchive.h"
#include "settings/UserFolder.h"
#include "suite/DeviceRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace settings {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
namespace tar = platform::tar;

// The per-user folder as a file-system path without its final separator.
fs::path UserFolderPath() {
    const std::u16string folder = UserFolder();
    return folder.empty() ? fs::path() : fs::path(platform::path::native(folder)).parent_path();
}

// A per-user folder that is a link to a folder elsewhere is restored where the link points.
fs::path ResolvedUserFolderPath() {
    const fs::path folder = UserFolderPath();
    std::error_code unresolved;
    const fs::path resolved = folder.empty() ? folder : fs::canonical(folder, unresolved);
    return unresolved ? folder : resolved;
}

bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ignored;
    const std::string inner = fs::weakly_canonical(path, ignored).string();
    const std::string outer = fs::weakly_canonical(folder, ignored).string() + "/";
    return inner.starts_with(outer);
}

int64_t ModifiedTime(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) : 0;
}

// Folders and regular files below root, sorted by path; links and special files are left out.
bool CollectEntries(const fs::path& root, std::vector<tar::Entry>& entries, std::string& error) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        const std::string relative = fs::relative(it->path(), root, ec).generic_string();
        const bool folder = fs::is_directory(status);
        if (ec || (!folder && !fs::is_regular_file(status)) ||
            it->path().filename() == ".halvra-lock") {
            continue;
        }
        const auto bytes = folder ? std::optional<std::string>("") : files::read_file(it->path());
        if (!bytes) {
            return Fail(error, "cannot read " + it->path().string());
        }
        entries.push_back({relative, folder, *bytes, ModifiedTime(it->path())});
    }
    if (ec) {
        return Fail(error, "cannot read the settings folder: " + ec.message());
    }
    std::sort(entries.begin(), entries.end(),
              [](const tar::Entry& a, const tar::Entry& b) { return a.path < b.path; });
    return true;
}

// The path as a relative path inside the folder (a leading "./" dropped); nothing for an
// absolute path or one with an empty, "." or ".." step.
std::optional<std::string> SafeRelativePath(std::string_view path) {
    while (path.starts_with("./")) {
        path.remove_prefix(2);
    }
    if (path.empty() || path.front() == '/') {
        return std::nullopt;
    }
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") {
            return std::nullopt;
        }
        start = end + 1;
    }
    return std::string(path);
}

// Checks every path first, so that a hostile archive is refused before anything is written.
bool CheckPaths(std::vector<tar::Entry>& entries, std::string& error) {
    std::erase_if(entries,
                  [](const tar::Entry& entry) { return entry.folder && entry.path == "."; });
    for (tar::Entry& entry : entries) {
        const auto safe = SafeRelativePath(entry.path);
        if (!safe) {
            return Fail(error,
                        "the archive holds a path outside the settings folder: " + entry.path);
        }
        entry.path = *safe;
    }
    const bool any_file = std::any_of(entries.begin(), entries.end(),
                                      [](const tar::Entry& entry) { return !entry.folder; });
    return any_file || Fail(error, "the archive holds no settings file");
}

bool Unpack(const std::vector<tar::Entry>& entries, const fs::path& folder, std::string& error) {
    for (const tar::Entry& entry : entries) {
        const fs::path target = folder / entry.path;
        std::error_code ec;
        fs::create_directories(entry.folder ? target : target.parent_path(), ec);
        if (ec || (!entry.folder && !files::write_file(target.string(), entry.data))) {
            return Fail(error, "cannot unpack " + entry.path);
        }
    }
    return true;
}

// The keyboard's presence and firmware are the agent's record of the device now, not settings:
// the restored configuration keeps the current values where there are any.
void CarryDeviceState(const fs::path& target, const fs::path& unpacked) {
    const fs::path relative =
        fs::path(platform::path::native(suite::kDeviceKeyName)) / "config.ini";
    const std::u16string current = platform::path::from_native((target / relative).string());
    const std::u16string restored = platform::path::from_native((unpacked / relative).string());
    if (!platform::path::file_exists(current) || !platform::path::file_exists(restored)) {
        return;
    }
    platform::profile::Batch batch(restored);
    for (const std::u16string_view key : {u"Plug", u"FWVersion"}) {
        const std::u16string value = platform::profile::read_text(current, u"Setting", key, u"\n");
        if (value != u"\n") {
            batch.write_text(u"Setting", key, value);
        }
    }
    batch.commit();
}

// Puts the unpacked folder in the place of the per-user folder: one exchange of the two where
// the file system offers it, else two renames. The old settings are removed afterwards.
bool TakePlace(const fs::path& unpacked, const fs::path& target, std::string& error) {
    std::error_code ignored;
    if (!fs::exists(target, ignored)) {
        return ::rename(unpacked.c_str(), target.c_str()) == 0 ||
               Fail(error, "cannot move the restored settings into place");
    }
    if (::renameat2(AT_FDCWD, unpacked.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(unpacked, ignored);
        return true;
    }
    const fs::path old = unpacked.string() + ".old";
    if (::rename(target.c_str(), old.c_str()) != 0) {
        return Fail(error, "cannot move the current settings aside");
    }
    if (::rename(unpacked.c_str(), target.c_str()) != 0) {
        ::rename(old.c_str(), target.c_str());
        return Fail(error, "cannot move the restored settings into place");
    }
    fs::remove_all(old, ignored);
    return true;
}

} // namespace

bool BackupSettings(std::u16string_view archive_path, std::string& error) {
    const fs::path root = UserFolderPath();
    const fs::path archive = platform::path::native(archive_path);
    if (root.empty()) {
        return Fail(error, "there is no settings folder");
    }
    if (Inside(archive, root)) {
        return Fail(error, "the archive cannot lie inside the settings folder");
    }
    std::vector<tar::Entry> entries;
    if (!CollectEntries(root, entries, error)) {
        return false;
    }
    return files::write_file(archive.string(), tar::write_archive(entries)) ||
           Fail(error, "cannot write " + archive.string());
}

bool RestoreSettings(std::u16string_view archive_path, std::string& error) {
    const auto bytes = files::read_file(platform::path::native(archive_path));
    if (!bytes) {
        return Fail(error, "cannot read " + platform::path::native(archive_path));
    }
    auto entries = tar::read_archive(*bytes, error);
    const fs::path target = ResolvedUserFolderPath();
    if (!entries || !CheckPaths(*entries, error)) {
        return false;
    }
    if (target.empty()) {
        return Fail(error, "there is no settings folder");
    }
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".restore-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return Fail(error, "cannot make a folder beside the settings folder");
    }
    const fs::path unpacked = pattern;
    bool placed = Unpack(*entries, unpacked, error);
    if (placed) {
        CarryDeviceState(target, unpacked);
        placed = TakePlace(unpacked, target, error);
    }
    if (!placed) {
        std::error_code ignored;
        fs::remove_all(unpacked, ignored);
    }
    return placed;
}

} // namespace settings
