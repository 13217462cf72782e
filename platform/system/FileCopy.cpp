#include "platform/system/FileCopy.h"

#include "platform/system/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

bool write_all(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool copy_content(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!write_all(to, buffer, got)) {
            return false;
        }
    }
}

// The source opened for reading when it is a regular file; its mode goes to mode.
UniqueFd open_regular(const std::string& source, mode_t& mode, int& error) {
    UniqueFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!from.valid()) {
        error = errno;
    } else if (::fstat(from.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = EISDIR;
        from = UniqueFd();
    }
    mode = info.st_mode & 0777;
    return from;
}

} // namespace

int copy_to_new_file(const std::string& source, const std::string& target) {
    mode_t mode = 0;
    int error = 0;
    const UniqueFd from = open_regular(source, mode, error);
    if (!from.valid()) {
        return error;
    }
    const UniqueFd to(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!to.valid()) {
        return errno;
    }
    if (!copy_content(from.get(), to.get())) {
        const int failure = errno != 0 ? errno : EIO;
        ::unlink(target.c_str());
        return failure;
    }
    return 0;
}

} // namespace platform::files
