#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// File primitives shared by the profile files and the registry hives: a file is never written in
// place but replaced whole, under an advisory lock that serialises every writer of its folder.
namespace platform::files {

// An owned file descriptor, closed when it goes away.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// What tells one version of a file from another: every writer replaces the file by a rename, so
// a new version is a new inode; the time and size also catch editors that write in place.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modified_ns = 0;
    int64_t size = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identity_of(const std::string& path);
std::optional<FileIdentity> identity_of(int fd);

// Reads the whole file behind fd from its start.
std::optional<std::string> read_all(int fd);
// Opens a file for reading; an invalid descriptor when it cannot be opened.
UniqueFd open_for_reading(const std::string& path);
// Opens a regular file for reading, never waiting, as open_regular_for_reading does, without
// the reason. Files named by users or other programs are opened this way.
UniqueFd open_regular_file(const std::string& path);

// The path a write must replace: the target of a symbolic link rather than the link itself.
std::string write_target(const std::string& path);

// An exclusive flock on a folder, held until the object goes away. Locking the folder rather
// than the file keeps the lock's identity stable while files are renamed over each other, and
// leaves no lock files beside the user's files (except on file systems that cannot lock a
// folder, where ".halvra-lock" in the folder is locked instead).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    bool locked() const { return folder_.valid(); }
    int folder_fd() const { return folder_.get(); }

private:
    UniqueFd folder_;
    UniqueFd lock_file_;
};

// Replaces the file name in the locked folder with bytes: writes a temporary file beside it,
// flushes it (when writes are durable), renames it over the old file and flushes the folder.
// A new file gets mode 0666 less the umask, a replaced file keeps its mode. On success the
// descriptor of the new file is returned (still open for reading).
std::optional<UniqueFd> replace_file(const FolderLock& folder, const std::string& name,
                                     std::string_view bytes);

// The whole file at path; nothing when it cannot be opened or read.
std::optional<std::string> read_file(const std::string& path);

// Opens a file the user named for reading, only when it is a regular file: a FIFO, a device or a
// folder is refused before it is opened (opening a FIFO would wait for a writer, a device may
// never end), and the opened file is checked again, as it may have been replaced in between. An
// invalid descriptor with the reason in error ("No such file or directory", "is not a regular
// file").
UniqueFd open_regular_for_reading(const std::string& path, std::string& error);
// The whole of such a file when it holds at most limit bytes; nothing with the reason in error.
std::optional<std::string> read_regular_file(const std::string& path, size_t limit,
                                             std::string& error);
// Replaces the file at path (the target of a link) with bytes, as replace_file does, under the
// lock of its folder. False when the folder is missing or the file could not be written.
bool write_file(const std::string& path, std::string_view bytes);

// Writes are flushed to disk unless turned off (benchmarks measure without it).
void set_durable_writes(bool durable);
bool durable_writes();
// The flushes to disk (of files and of folders) this process has made, for tests and
// benchmarks.
uint64_t flush_count();

// How much of a replace is flushed to disk, for the writes of one thread within a FlushScope.
enum class Flush {
    // The file's bytes and its rename: after a crash the file is whole and the new version.
    everything,
    // The file's bytes only: after a crash the file is whole, but may be the version before.
    // For values that describe a passing state, which the next change writes again anyway.
    file_only,
    // A new file is not flushed at all: it holds defaults that are written again when missing,
    // so a crash loses nothing. A file that already existed gets everything.
    new_defaults,
};

// Sets the flush of this thread's writes while it lives (nested scopes restore the outer one).
class FlushScope {
public:
    explicit FlushScope(Flush flush);
    ~FlushScope();
    FlushScope(const FlushScope&) = delete;
    FlushScope& operator=(const FlushScope&) = delete;

private:
    Flush previous_;
};

} // namespace platform::files
