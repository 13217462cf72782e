/*
 * Builds a cross-program mutex from an exclusive, non-blocking flock on a per-name lock file; the
 * constructor settles the state once, and the descriptor stays open only while the lock is owned.
 */
#include "platform/desktop/NamedMutex.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/KnownFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::desktop {

std::string NamedMutex::lock_file_name(std::u16string_view name) {
    std::string file = utf16_to_utf8(name);
    for (char& c : file) {
        // Separators and zeros would lead into another folder or cut the name short; e.g. "a/b"
        // gives "halvra-a_b.lock".
        if (c == '/' || c == '\\' || c == '\0') {
            c = '_';
        }
    }
    return "halvra-" + file + ".lock";
}

NamedMutex::NamedMutex(std::u16string_view name, std::u16string_view lock_folder) {
    const std::u16string folder =
        lock_folder.empty() ? folders::runtime() : std::u16string(lock_folder);
    if (folder.empty()) {
        log::error("mutex: no private folder for lock files");
        return;
    }
    const std::string file =
        path::native(path::join(folder, path::from_native(lock_file_name(name))));
    // O_NOFOLLOW refuses a symbolic link in the file's place, O_CLOEXEC keeps started programs
    // from inheriting the lock, and 0600 keeps the file to the user.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        log::error("mutex: cannot open " + file);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::owned;
        return;
    }
    // With LOCK_NB a held lock fails at once with EWOULDBLOCK; any other error means failed. Only
    // an owner keeps its descriptor.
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
