/*
 * Writes an output file either directly or through a temporary file that replaces the target on
 * commit. open picks the way: standard output for "-", in place for an existing file that is not
 * regular, and otherwise open_temporary. open_temporary opens the target's folder and creates a
 * fresh hidden file in it. write loops until every byte is out, and commit renames the temporary
 * file relative to the folder descriptor it holds. The destructor unlinks the temporary file when
 * commit never succeeded.
 */
#include "platform/system/OutputFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

std::string reason() {
    return std::strerror(errno);
}

// A fresh temporary name beside the target for each try.
std::string temporary_name(const std::string& name, int attempt) {
    // The pid and the counter keep names apart across processes and outputs: "a.zip" on attempt 0
    // gives ".a.zip.tmp-<pid>-<n>-0".
    static std::atomic<unsigned> counter{0};
    return "." + name.substr(0, 200) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(attempt);
}

} // namespace

OutputFile::~OutputFile() {
    // unlinkat works relative to folder_, so the working directory does not matter for the
    // removal.
    if (!committed_ && !temporary_.empty() && folder_.valid()) {
        ::unlinkat(folder_.get(), temporary_.c_str(), 0);
    }
}

bool OutputFile::open(const std::string& path, std::string& error) {
    if (path == "-") {
        written_fd_ = STDOUT_FILENO;
        return true;
    }
    const std::string target = write_target(path);
    struct stat info {};
    // A folder is refused before anything is created.
    if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "is a folder";
        return false;
    }
    // A missing target also takes the temporary path and comes into being at the rename.
    const bool exists = ::stat(target.c_str(), &info) == 0;
    return exists && !S_ISREG(info.st_mode) ? open_in_place(target, error)
                                            : open_temporary(target, error);
}

// Opened without waiting: a FIFO that nobody reads would hold the program (and the hub, for an
// export from the profile manager) for ever; it is refused with ENXIO instead.
bool OutputFile::open_in_place(const std::string& path, std::string& error) {
    // O_NONBLOCK is cleared right after the open, so later writes wait for a slow reader instead
    // of failing with EAGAIN.
    fd_ = UniqueFd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd_.valid()) {
        error = errno == ENXIO ? "no program reads from the pipe" : reason();
        return false;
    }
    ::fcntl(fd_.get(), F_SETFL, ::fcntl(fd_.get(), F_GETFL) & ~O_NONBLOCK);
    written_fd_ = fd_.get();
    return true;
}

bool OutputFile::open_temporary(const std::string& target, std::string& error) {
    const size_t slash = target.rfind('/');
    // A target without a slash lies in the current folder; a trailing slash leaves name_ empty,
    // reported as "names no file".
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    name_ = target.substr(slash == std::string::npos ? 0 : slash + 1);
    folder_ = UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.valid() || name_.empty()) {
        error = folder_.valid() ? "names no file" : reason();
        return false;
    }
    struct stat old {};
    // When a file is replaced, its mode is copied to the new file below.
    const bool replaces = ::fstatat(folder_.get(), name_.c_str(), &old, 0) == 0;
    // O_EXCL with O_NOFOLLOW never opens an existing name or follows a link; only EEXIST tries
    // another name, up to 100 times.
    for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
        temporary_ = temporary_name(name_, attempt);
        fd_ = UniqueFd(::openat(folder_.get(), temporary_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd_.valid() && errno != EEXIST) {
            break;
        }
    }
    if (!fd_.valid()) {
        error = reason();
        temporary_.clear();
        return false;
    }
    // Only the permission bits (07777) are copied.
    if (replaces) {
        ::fchmod(fd_.get(), old.st_mode & 07777);
    }
    written_fd_ = fd_.get();
    return true;
}

bool OutputFile::write(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(written_fd_, bytes.data(), bytes.size());
        // An interrupted write retries, and a partial write advances through the loop.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? reason() : "nothing could be written";
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool OutputFile::commit(std::string& error) {
    // Standard output and in-place files have nothing to rename.
    if (in_place()) {
        committed_ = true;
        return true;
    }
    // With durable writes, the data reaches the disk before the rename shows it under the target's
    // name.
    if (durable_writes() && ::fsync(fd_.get()) != 0) {
        error = reason();
        return false;
    }
    // renameat replaces the target in one step, so the name holds either the old file or the new
    // one.
    if (::renameat(folder_.get(), temporary_.c_str(), folder_.get(), name_.c_str()) != 0) {
        error = reason();
        return false;
    }
    committed_ = true;
    // Syncing the folder records the rename itself; its result is ignored because the rename has
    // already succeeded.
    if (durable_writes()) {
        ::fsync(folder_.get());
    }
    return true;
}

} // namespace platform::files
