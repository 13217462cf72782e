#pragma once

#include "platform/system/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
    void forget(const std::string& path);

    // The new content of a file: its parsed value and its bytes.
    struct Rewrite {
        std::shared_ptr<const void> value;
        std::string bytes;
    };
    // What a change makes of the current content (null when the file is missing); nothing when
    // there is nothing to write.
    using Change =
        std::function<std::optional<Rewrite>(const std::shared_ptr<const void>& current)>;
    // Read-modify-write under the lock of the file's folder, so that writers in several threads
    // or processes never lose each other's changes; the file is replaced whole (see
    // replace_file). A symbolic link is followed, not replaced. False when the file could not be
    // written.
    bool rewrite(const std::string& path, const Parse& parse, const Change& change);

    template <class T>
    std::shared_ptr<const T> load_as(const std::string& path,
                                     const std::function<T(std::string_view)>& parse) {
        return std::static_pointer_cast<const T>(
            load(path, [&](std::string_view bytes) -> std::shared_ptr<const void> {
                return std::make_shared<const T>(parse(bytes));
            }));
    }

    // rewrite() for a parsed type T whose default value is the content of a missing file; edit
    // returns whether it changed anything, print gives the bytes to write.
    template <class T>
    bool rewrite_as(const std::string& path, const std::function<T(std::string_view)>& parse,
                    const std::function<bool(T&)>& edit,
                    const std::function<std::string(const T&)>& print) {
        const auto parse_shared = [&](std::string_view bytes) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(parse(bytes));
        };
        const auto change =
            [&](const std::shared_ptr<const void>& current) -> std::optional<Rewrite> {
            auto value =
                std::make_shared<T>(current ? *std::static_pointer_cast<const T>(current) : T());
            if (!edit(*value)) {
                return std::nullopt;
            }
            std::string bytes = print(*value);
            return Rewrite{std::move(value), std::move(bytes)};
        };
        return rewrite(path, parse_shared, change);
    }

private:
    struct Entry {
        FileIdentity identity;
        UniqueFd fd;
        std::shared_ptr<const void> value;
        uint64_t last_use = 0;
    };
    void store(const std::string& path, UniqueFd fd, std::shared_ptr<const void> value);
    std::shared_ptr<const void> find(const std::string& path, const FileIdentity& identity);
    void insert(const std::string& path, Entry entry);

    size_t capacity_;
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    uint64_t uses_ = 0;
};

} // namespace platform::files
