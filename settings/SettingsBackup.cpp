/*
 * Writes the per-user settings folder into a tar archive and restores such an archive over it. A
 * backup lists folders and regular files, writes a manifest member first and then every entry in
 * path order, and streams file bytes through an OutputFile that is committed only after a complete
 * write. A restore checks that the first member is an acceptable manifest and unpacks the rest
 * into a locked RestoreCopy beside the settings folder. It then carries the keyboard's current
 * plug and firmware values into that copy and only then swaps the copy into place. A stop callback
 * is polled while pieces and members are handled, ending either operation with "stopped".
 */
#include "settings/SettingsBackup.h"

#include "platform/base/Path.h"
#include "platform/system/FileIo.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/OutputFile.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/TarArchive.h"
#include "settings/BackupManifest.h"
#include "settings/RestoreCopy.h"
#include "suite/DeviceRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
namespace tar = platform::tar;
namespace manifest = backup_manifest;

// Read buffer size for streaming a file: a 150 KB file takes three reads of 64, 64 and 22 KB.
constexpr size_t kPiece = 64 * 1024;

// The per-user folder as a file-system path without its final separator; it is not created.
fs::path UserFolderPath() {
    // An empty roaming folder yields an empty path, which both callers report as having no
    // settings folder.
    const std::u16string roaming = platform::folders::roaming_app_data();
    return roaming.empty() ? fs::path()
                           : fs::path(platform::path::native(roaming)) /
                                 platform::path::native(suite::kUserFolderName);
}

// A per-user folder that is a link to a folder elsewhere is restored where the link points.
fs::path ResolvedUserFolderPath() {
    const fs::path folder = UserFolderPath();
    std::error_code unresolved;
    // canonical fails for a folder that does not exist yet; the unresolved path is used then, so a
    // first restore still has a target.
    const fs::path resolved = folder.empty() ? folder : fs::canonical(folder, unresolved);
    return unresolved ? folder : resolved;
}

bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

std::string SystemReason() {
    return std::strerror(errno);
}

bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ignored;
    const std::string inner = fs::weakly_canonical(path, ignored).string();
    // weakly_canonical resolves links and dot steps in the part that exists. The added separator
    // keeps /s2/x from counting as inside /s.
    const std::string outer = fs::weakly_canonical(folder, ignored).string() + "/";
    return inner.starts_with(outer);
}

// One entry to archive: its path on disk, its path relative to the root with forward slashes as
// stored in the archive, whether it is a folder, and its modification time in seconds.
struct Listed {
    fs::path path;
    std::string relative;
    bool folder = false;
    int64_t modified = 0;
};

int64_t ModifiedTime(const fs::path& path) {
    struct stat info {};
    // A file that cannot be stat'ed gets time 0 rather than failing the backup.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) : 0;
}

// Folders and regular files below root, sorted by path; links and special files are left out.
bool ListSettings(const fs::path& root, std::vector<Listed>& listed, std::string& error) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // symlink_status does not follow links, so a link is neither folder nor regular file and
        // is skipped. The lock file is skipped by name.
        const fs::file_status status = it->symlink_status(ec);
        const bool folder = fs::is_directory(status);
        if (ec || (!folder && !fs::is_regular_file(status)) ||
            it->path().filename() == ".halvra-lock") {
            continue;
        }
        listed.push_back({it->path(), fs::relative(it->path(), root, ec).generic_string(), folder,
                          ModifiedTime(it->path())});
    }
    if (ec) {
        return Fail(error, "cannot read the settings folder: " + ec.message());
    }
    // Sorting by relative path puts each folder right before its contents, since "a" sorts before
    // "a/b". It also gives the same order on every run.
    std::sort(listed.begin(), listed.end(),
              [](const Listed& a, const Listed& b) { return a.relative < b.relative; });
    return true;
}

// Streams one regular file into the archive.
bool AddFile(tar::Writer& writer, const Listed& file, const StopRequest& stop, std::string& error) {
    std::string reason;
    const files::UniqueFd fd = files::open_regular_for_reading(file.path.string(), reason);
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return Fail(error, "cannot read " + file.path.string() + ": " + reason);
    }
    // The member's size is fixed from fstat before copying. A file that shrinks meanwhile fails
    // below; growth beyond that size is not read.
    if (!writer.begin_file(file.relative, static_cast<uint64_t>(info.st_size), info.st_mtime)) {
        return false;
    }
    std::string piece(kPiece, '\0');
    for (off_t left = info.st_size; left > 0;) {
        const ssize_t got = ::read(fd.get(), piece.data(), std::min<off_t>(left, kPiece));
        // An interrupted read is retried unless a stop was asked for; then it falls through to the
        // failure below with the EINTR reason.
        if (got < 0 && errno == EINTR && !(stop && stop())) {
            continue;
        }
        if (got <= 0) {
            return Fail(error, "cannot read " + file.path.string() + ": " +
                                   (got < 0 ? SystemReason() : "it shrank while it was read"));
        }
        if (!writer.write_data(std::string_view(piece.data(), static_cast<size_t>(got)))) {
            return false;
        }
        left -= got;
    }
    return writer.end_file();
}

bool WriteArchive(const std::vector<Listed>& listed, files::OutputFile& out,
                  const StopRequest& stop, std::string& error) {
    std::string output_error;
    tar::Writer writer([&](std::string_view bytes) {
        // A stop makes the sink refuse the bytes, which fails the current add and ends the loop.
        return !(stop && stop()) && out.write(bytes, output_error);
    });
    // The manifest is the first member because CheckManifest accepts nothing else first; it
    // carries the current time.
    bool written = writer.add_file(manifest::kPath, manifest::Text(), std::time(nullptr));
    for (size_t i = 0; written && i < listed.size(); ++i) {
        written = listed[i].folder ? writer.add_folder(listed[i].relative, listed[i].modified)
                                   : AddFile(writer, listed[i], stop, error);
    }
    written = written && writer.finish();
    // AddFile failures already filled error; otherwise an output failure sets output_error, and
    // without one the refusal is taken as a stop.
    if (!written && error.empty()) {
        error = output_error.empty() ? "stopped" : "cannot write the archive: " + output_error;
    }
    return written;
}

// The path as a relative path inside the folder (a leading "./" dropped); nothing for an
// absolute path or one with an empty, "." or ".." step.
std::optional<std::string> SafeRelativePath(std::string_view path) {
    // For "./a/b.ini" the prefix is stripped and "a/b.ini" is returned; "a//b", "a/./b", "../x",
    // "a/" and "/etc/x" each give nothing.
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

// The archive's first member must be a manifest this version can restore.
bool CheckManifest(tar::Reader& reader, std::string& error) {
    const auto first = reader.next();
    std::string text;
    // A missing first member before the end is a read error; an archive with no members falls to
    // the refusal below.
    if (!first && !reader.ended()) {
        return Fail(error, reader.error());
    }
    if (!first || first->folder || first->path != manifest::kPath ||
        first->size > manifest::kLimit) {
        return Fail(error, "it is not a settings backup of the Halvra keyboard suite");
    }
    if (!reader.read_data([&](std::string_view bytes) {
            text.append(bytes);
            return true;
        })) {
        return Fail(error, reader.error());
    }
    const auto refusal = manifest::Refusal(text);
    // Refusal gives a reason when the manifest cannot be restored by this code; none means it
    // passes.
    return !refusal || Fail(error, *refusal);
}

// Streams a file member into the copy.
bool UnpackFile(tar::Reader& reader, const fs::path& target, const std::string& name,
                const StopRequest& stop, std::string& error) {
    const files::UniqueFd fd(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        return Fail(error, "cannot unpack " + name + ": " + SystemReason());
    }
    std::string write_error;
    const bool unpacked = reader.read_data([&](std::string_view bytes) {
        // Partial writes loop until the piece is gone; a stop leaves bytes over, so the callback
        // returns false and reading ends.
        while (!bytes.empty() && !(stop && stop())) {
            const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                write_error = written < 0 ? SystemReason() : "nothing could be written";
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return bytes.empty();
    });
    if (!unpacked) {
        // The write error is reported first, then the reader's own error; a false with neither is
        // a stop.
        return Fail(error, !write_error.empty()      ? "cannot unpack " + name + ": " + write_error
                           : !reader.error().empty() ? reader.error()
                                                     : "stopped");
    }
    return true;
}

bool UnpackMember(tar::Reader& reader, const tar::Member& member, const fs::path& folder,
                  const StopRequest& stop, std::string& error) {
    const auto safe = SafeRelativePath(member.path);
    if (!safe) {
        return Fail(error, "the archive holds a path outside the settings folder: " + member.path);
    }
    const fs::path target = folder / *safe;
    std::error_code ec;
    // A folder member makes its own path and a file member its parent, so members need not arrive
    // in any order.
    fs::create_directories(member.folder ? target : target.parent_path(), ec);
    if (ec) {
        return Fail(error, "cannot unpack " + *safe + ": " + ec.message());
    }
    return member.folder || UnpackFile(reader, target, *safe, stop, error);
}

// Unpacks every member after the manifest; false on the first failure.
bool Unpack(tar::Reader& reader, const fs::path& folder, const StopRequest& stop,
            std::string& error) {
    bool any_file = false;
    while (const auto member = reader.next()) {
        if (stop && stop()) {
            return Fail(error, "stopped");
        }
        if (!UnpackMember(reader, *member, folder, stop, error)) {
            return false;
        }
        // An archive of folders only would replace the settings with an empty tree, so at least
        // one file member is required.
        any_file = any_file || !member->folder;
    }
    // The loop also ends on a read failure, which differs from the archive's end.
    if (!reader.ended()) {
        return Fail(error, reader.error());
    }
    return any_file || Fail(error, "the archive holds no settings file");
}

// The keyboard's presence and firmware are the agent's record of the device now, not settings:
// the restored configuration keeps the current values where there are any, also when the
// archive holds no configuration file.
bool CarryDeviceState(const fs::path& target, const fs::path& unpacked, std::string& error) {
    const fs::path relative =
        fs::path(platform::path::native(suite::kDeviceKeyName)) / "config.ini";
    const std::u16string current = platform::path::from_native((target / relative).string());
    // With no current configuration there is nothing to carry, and the restored one stays as
    // unpacked.
    if (!platform::path::file_exists(current)) {
        return true;
    }
    std::error_code ec;
    // The folder may be missing when the archive holds no configuration; a failure to make it
    // surfaces in the commit below.
    fs::create_directories((unpacked / relative).parent_path(), ec);
    platform::profile::Batch batch(platform::path::from_native((unpacked / relative).string()));
    for (const std::u16string_view key : {u"Plug", u"FWVersion"}) {
        // "\n" is the default, so a missing key is told apart from an empty value and is not
        // written.
        const std::u16string value = platform::profile::read_text(current, u"Setting", key, u"\n");
        if (value != u"\n") {
            batch.write_text(u"Setting", key, value);
        }
    }
    return batch.commit() || Fail(error, "cannot write the keyboard's state: " + SystemReason());
}

} // namespace

bool BackupSettings(std::u16string_view archive_path, std::string& error, const StopRequest& stop) {
    const fs::path root = UserFolderPath();
    const std::string archive = platform::path::native(archive_path);
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) {
        return Fail(error, "there are no settings to back up: " +
                               (root.empty() ? std::string("no settings folder")
                                             : root.string() + " does not exist"));
    }
    // Clears copies left by killed restores; they lie beside the resolved folder, not beside a
    // link to it.
    RestoreCopy::RemoveStale(ResolvedUserFolderPath());
    // A "-" archive is standard output, which has no path to compare.
    if (archive != "-" && Inside(archive, root)) {
        return Fail(error, "the archive cannot lie inside the settings folder");
    }
    std::vector<Listed> listed;
    if (!ListSettings(root, listed, error)) {
        return false;
    }
    // A tree with no regular file counts as nothing to back up, matching Unpack's refusal of an
    // archive without a file.
    if (std::none_of(listed.begin(), listed.end(), [](const Listed& l) { return !l.folder; })) {
        return Fail(error, "there are no settings to back up: " + root.string() + " holds no file");
    }
    files::OutputFile out;
    std::string reason;
    if (!out.open(archive, reason)) {
        return Fail(error, "cannot write " + archive + ": " + reason);
    }
    if (!WriteArchive(listed, out, stop, error)) {
        return false;
    }
    // Only a fully written archive reaches commit; when WriteArchive fails it is never called.
    return out.commit(reason) || Fail(error, "cannot write " + archive + ": " + reason);
}

bool RestoreSettings(std::u16string_view archive_path, std::string& error,
                     const StopRequest& stop) {
    const std::string path = platform::path::native(archive_path);
    // Resolving first means a link to a folder elsewhere is restored there and the link itself
    // stays.
    const fs::path target = ResolvedUserFolderPath();
    if (target.empty()) {
        return Fail(error, "there is no settings folder");
    }
    RestoreCopy::RemoveStale(target);
    std::string reason;
    const files::UniqueFd archive = files::open_regular_for_reading(path, reason);
    if (!archive.valid()) {
        return Fail(error, "cannot read " + path + ": " + reason);
    }
    tar::Reader reader([fd = archive.get()](char* buffer, size_t size) {
        ssize_t got;
        while ((got = ::read(fd, buffer, size)) < 0 && errno == EINTR) {
        }
        return got;
    });
    // The manifest is checked before anything is made on disk, so a file that is not a backup
    // leaves nothing behind.
    if (!CheckManifest(reader, reason)) {
        return Fail(error, "cannot restore " + path + ": " + reason);
    }
    std::error_code ignored;
    // The parent must exist for the copy to be made beside the settings folder on a first restore.
    fs::create_directories(target.parent_path(), ignored);
    RestoreCopy copy(target);
    if (!copy.made(error)) {
        return false;
    }
    // Each step runs only after the one before succeeds. On any failure the copy's destructor
    // removes the unpacked folder and the current settings stay in place.
    return Unpack(reader, copy.folder(), stop, error) &&
           CarryDeviceState(target, copy.folder(), error) && copy.TakePlace(error);
}

} // namespace settings
