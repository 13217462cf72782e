/*
 * Makes, locks, places and cleans up the folder a settings restore unpacks into. The constructor
 * makes a uniquely named folder beside the settings folder and takes an exclusive flock on it,
 * held through lock_. TakePlace moves the folder into the settings folder's place. The destructor
 * removes it unless it was placed. RemoveStale removes same-prefix folders whose lock can be
 * taken.
 */
#include "settings/RestoreCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <vector>

namespace settings {
namespace {

namespace fs = std::filesystem;

// For settings folder /home/u/.config/Kb this gives ".Kb.restore-"; the constructor and
// RemoveStale must agree on it.
std::string Prefix(const fs::path& settings_folder) {
    return "." + settings_folder.filename().string() + ".restore-";
}

// Reads errno at once, so call it straight after the failing call, before another call can change
// it.
bool Fail(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

// A folder locked by nobody: its restore has ended without removing it.
bool Abandoned(const fs::path& folder) {
    // O_NOFOLLOW keeps a link from being followed. A folder that cannot be opened counts as in use
    // and is kept. LOCK_NB fails at once when a running restore holds the lock.
    const platform::files::UniqueFd fd(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace

RestoreCopy::RestoreCopy(const fs::path& settings_folder) : target_(settings_folder) {
    // Making the folder beside the target keeps the later rename on one file system.
    std::string pattern = (target_.parent_path() / (Prefix(target_) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        failure_ =
            std::string("cannot make a folder beside the settings folder: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    lock_ = platform::files::UniqueFd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock_.valid()) {
        ::flock(lock_.get(), LOCK_EX);
    }
}

RestoreCopy::~RestoreCopy() {
    std::error_code ignored;
    // Once placed, folder_ no longer names the copy, so it is left alone.
    if (!folder_.empty() && !placed_) {
        fs::remove_all(folder_, ignored);
    }
}

bool RestoreCopy::made(std::string& error) const {
    error = failure_;
    return failure_.empty();
}

bool RestoreCopy::TakePlace(std::string& error) {
    std::error_code ignored;
    if (!fs::exists(target_, ignored)) {
        placed_ = ::rename(folder_.c_str(), target_.c_str()) == 0;
        return placed_ || Fail(error, "cannot move the restored settings into place");
    }
    // The exchange swaps both names in one step, so the settings folder is never missing; where
    // the file system lacks it, the two renames below run.
    if (::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        placed_ = true;
        fs::remove_all(folder_, ignored); // now the old settings
        return true;
    }
    const fs::path old = folder_.string() + ".old";
    if (::rename(target_.c_str(), old.c_str()) != 0) {
        return Fail(error, "cannot move the current settings aside");
    }
    if (::rename(folder_.c_str(), target_.c_str()) != 0) {
        // Fail records errno before the rename back can change it.
        const bool moved = Fail(error, "cannot move the restored settings into place");
        ::rename(old.c_str(), target_.c_str());
        return moved;
    }
    placed_ = true;
    fs::remove_all(old, ignored);
    return true;
}

void RestoreCopy::RemoveStale(const fs::path& settings_folder) {
    const std::string prefix = Prefix(settings_folder);
    std::error_code ec;
    std::vector<fs::path> stale;
    // Paths are gathered first and removed after the scan, so removal does not disturb the
    // iteration.
    for (auto it = fs::directory_iterator(settings_folder.parent_path(), ec);
         !ec && it != fs::end(it); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && Abandoned(it->path())) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& folder : stale) {
        fs::remove_all(folder, ec);
    }
}

} // namespace settings
