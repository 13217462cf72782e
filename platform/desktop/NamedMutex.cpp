#include "platform/desktop/NamedMutex.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::desktop {
namespace {

// The fallback folder is shared /tmp: it must be a real folder of ours, not a link planted by
// someone else.
bool private_folder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

} // namespace

std::string NamedMutex::default_lock_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        return runtime;
    }
    return "/tmp/halvra-" + std::to_string(getuid());
}

std::string NamedMutex::lock_file_name(std::u16string_view name) {
    std::string file = utf16_to_utf8(name);
    for (char& c : file) {
        if (c == '/' || c == '\\' || c == '\0') {
            c = '_';
        }
    }
    return "halvra-" + file + ".lock";
}

NamedMutex::NamedMutex(std::u16string_view name, std::u16string_view lock_folder) {
    const std::string folder =
        lock_folder.empty() ? default_lock_folder() : path::native(lock_folder);
    if (!private_folder(folder)) {
        log::error("mutex: no private folder for lock files at " + folder);
        return;
    }
    const std::string file = folder + "/" + lock_file_name(name);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        log::error("mutex: cannot open " + file);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::owned;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::held_elsewhere : State::failed;
    ::close(fd_);
    fd_ = -1;
}

NamedMutex::~NamedMutex() {
    if (fd_ >= 0) {
        ::close(fd_); // closing releases the lock
    }
}

} // namespace platform::desktop
