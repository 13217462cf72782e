#pragma once

#include "platform/system/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::files {

// Parsed files kept by path, so that a file that has not changed since it was last read or
// written is not read and parsed again. An entry keeps the file open: while its inode is held it
// cannot be freed and its number reused, so an equal identity really is the same version.
// Thread-safe; the parsed values are shared and never changed.
class FileCache {
public:
    using Parse = std::function<std::shared_ptr<const void>(std::string_view bytes)>;

    explicit FileCache(size_t capacity) : capacity_(capacity) {}

    // The parsed file at path, read and parsed again only when it changed; null when the file is
    // missing or unreadable.
    std::shared_ptr<const void> load(const std::string& path, const Parse& parse);
    // Records what a writer has just put at path (fd is the new file, still open).
    void store(const std::string& path, UniqueFd fd, std::shared_ptr<const void> value);
    void forget(const std::string& path);

    template <class T>
    std::shared_ptr<const T> load_as(const std::string& path,
                                     const std::function<T(std::string_view)>& parse) {
        return std::static_pointer_cast<const T>(
            load(path, [&](std::string_view bytes) -> std::shared_ptr<const void> {
                return std::make_shared<const T>(parse(bytes));
            }));
    }

private:
    struct Entry {
        FileIdentity identity;
        UniqueFd fd;
        std::shared_ptr<const void> value;
        uint64_t last_use = 0;
    };
    std::shared_ptr<const void> find(const std::string& path, const FileIdentity& identity);
    void insert(const std::string& path, Entry entry);

    size_t capacity_;
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    uint64_t uses_ = 0;
};

} // namespace platform::files
