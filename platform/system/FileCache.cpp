#include "platform/system/FileCache.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::files {
namespace {

// A failed write leaves the old file as it was; the log says which file and why, since the
// caller may have nobody to tell.
bool write_failed(const std::string& path) {
    log::warning("cannot write " + path + ": " + std::strerror(errno));
    return false;
}

} // namespace

std::shared_ptr<const void> FileCache::load(const std::string& path, const Parse& parse) {
    const auto identity = identity_of(path);
    if (!identity) {
        forget(path);
        return nullptr;
    }
    if (auto cached = find(path, *identity)) {
        return cached;
    }
    UniqueFd fd = open_regular_file(path);
    const auto opened = fd.valid() ? identity_of(fd.get()) : std::nullopt;
    const auto bytes = opened ? read_all(fd.get()) : std::nullopt;
    if (!bytes) {
        return nullptr;
    }
    auto value = parse(*bytes);
    insert(path, Entry{*opened, std::move(fd), value});
    return value;
}

bool FileCache::rewrite(const std::string& path, const Parse& parse, const Change& change) {
    const std::string target = write_target(path);
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const FolderLock lock(folder);
    if (!lock.locked()) {
        return write_failed(target);
    }
    auto rewritten = change(load(target, parse));
    if (!rewritten) {
        return true;
    }
    auto written = replace_file(lock, target.substr(folder.size()), rewritten->bytes);
    if (!written) {
        forget(target);
        return write_failed(target);
    }
    store(target, std::move(*written), std::move(rewritten->value));
    return true;
}

void FileCache::store(const std::string& path, UniqueFd fd, std::shared_ptr<const void> value) {
    const auto identity = identity_of(fd.get());
    if (!identity) {
        forget(path);
        return;
    }
    insert(path, Entry{*identity, std::move(fd), std::move(value)});
}

void FileCache::forget(const std::string& path) {
    const std::lock_guard lock(mutex_);
    entries_.erase(path);
}

std::shared_ptr<const void> FileCache::find(const std::string& path, const FileIdentity& identity) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(path);
    if (found == entries_.end() || !(found->second.identity == identity)) {
        return nullptr;
    }
    found->second.last_use = ++uses_;
    return found->second.value;
}

void FileCache::insert(const std::string& path, Entry entry) {
    const std::lock_guard lock(mutex_);
    entry.last_use = ++uses_;
    entries_.insert_or_assign(path, std::move(entry));
    if (entries_.size() > capacity_) {
        const auto oldest =
            std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                return a.second.last_use < b.second.last_use;
            });
        entries_.erase(oldest);
    }
}

} // namespace platform::files
