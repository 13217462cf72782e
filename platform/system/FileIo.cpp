#include "platform/system/FileIo.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

std::atomic<bool> g_durable{true};
thread_local Flush t_flush = Flush::everything;
std::atomic<uint64_t> g_flushes{0};

bool flush(int fd) {
    ++g_flushes;
    return ::fsync(fd) == 0;
}

struct Flushes {
    bool file = false;
    bool folder = false;
};

// What a replace flushes; replaces says whether the file existed before.
Flushes flushes_for(bool replaces) {
    if (!durable_writes()) {
        return {};
    }
    switch (t_flush) {
    case Flush::file_only:
        return {true, false};
    case Flush::new_defaults:
        return replaces ? Flushes{true, true} : Flushes{};
    case Flush::everything:
        break;
    }
    return {true, true};
}

FileIdentity identity_from(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino,
                        int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                        int64_t{info.st_size}};
}

bool write_fully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A fixed temporary name per file: only the holder of the folder lock writes it, and a file
// left by a killed writer is simply replaced by the next one.
std::string temporary_name(const std::string& name) {
    constexpr size_t kRoom = NAME_MAX - 6;
    return "." + name.substr(0, kRoom) + ".tmp";
}

// The temporary file, and whether it replaces an existing file (whose mode it takes).
struct Temporary {
    UniqueFd fd;
    bool replaces = false;
};

Temporary create_temporary(int folder, const std::string& temporary, const std::string& name) {
    ::unlinkat(folder, temporary.c_str(), 0);
    Temporary created{UniqueFd(::openat(folder, temporary.c_str(),
                                        O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666))};
    struct stat old {};
    if (created.fd.valid() && ::fstatat(folder, name.c_str(), &old, 0) == 0) {
        created.replaces = true;
        ::fchmod(created.fd.get(), old.st_mode & 07777);
    }
    return created;
}

bool lock_exclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return identity_from(info);
}

std::optional<FileIdentity> identity_of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return identity_from(info);
}

std::optional<std::string> read_all(int fd) {
    std::string bytes;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
}

UniqueFd open_for_reading(const std::string& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

UniqueFd open_regular_file(const std::string& path) {
    std::string ignored;
    return open_regular_for_reading(path, ignored);
}

std::string write_target(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

FolderLock::FolderLock(const std::string& folder)
    : folder_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!folder_.valid() || lock_exclusive(folder_.get())) {
        return;
    }
    // Some file systems (NFS) lock only files open for writing: fall back to a lock file there.
    lock_file_ = UniqueFd(
        ::openat(folder_.get(), ".halvra-lock", O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!lock_file_.valid() || !lock_exclusive(lock_file_.get())) {
        folder_ = UniqueFd();
    }
}

std::optional<UniqueFd> replace_file(const FolderLock& folder, const std::string& name,
                                     std::string_view bytes) {
    if (!folder.locked() || name.empty()) {
        return std::nullopt;
    }
    const int dir = folder.folder_fd();
    const std::string temporary = temporary_name(name);
    Temporary created = create_temporary(dir, temporary, name);
    UniqueFd& fd = created.fd;
    const Flushes flushes = flushes_for(created.replaces);
    const bool written = fd.valid() && write_fully(fd.get(), bytes) &&
                         (!flushes.file || flush(fd.get())) &&
                         ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
    if (!written) {
        const int error = errno; // the reason, for the caller's log
        ::unlinkat(dir, temporary.c_str(), 0);
        errno = error;
        return std::nullopt;
    }
    if (flushes.folder) {
        flush(dir);
    }
    return std::move(fd);
}

void set_durable_writes(bool durable) {
    g_durable = durable;
}

bool durable_writes() {
    return g_durable;
}

uint64_t flush_count() {
    return g_flushes.load();
}

FlushScope::FlushScope(Flush flush) : previous_(t_flush) {
    t_flush = flush;
}

FlushScope::~FlushScope() {
    t_flush = previous_;
}

std::optional<std::string> read_file(const std::string& path) {
    const UniqueFd file = open_for_reading(path);
    return file.valid() ? read_all(file.get()) : std::nullopt;
}

UniqueFd open_regular_for_reading(const std::string& path, std::string& error) {
    // The first look keeps devices from being opened at all; the second, on what was opened,
    // catches a file replaced in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
        return {};
    }
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        error = std::strerror(errno);
        return {};
    }
    if (!identity_of(file.get())) {
        error = "is not a regular file";
        return {};
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::optional<std::string> read_regular_file(const std::string& path, size_t limit,
                                             std::string& error) {
    const UniqueFd file = open_regular_for_reading(path, error);
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0) {
        return std::nullopt;
    }
    if (static_cast<uint64_t>(info.st_size) > limit) {
        error = "is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    // Never more than limit + 1 bytes, also from a file that grows (or, as files in /proc,
    // tells no size) while it is read.
    std::string bytes(limit + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        got += static_cast<size_t>(count);
    }
    if (got > limit) {
        error = "is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool write_file(const std::string& path, std::string_view bytes) {
    const std::string target = write_target(path);
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
    const FolderLock lock(slash == 0 ? std::string("/") : folder);
    return replace_file(lock, target.substr(slash + 1), bytes).has_value();
}

} // namespace platform::files
