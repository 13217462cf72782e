#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small reader and writer of POSIX tar archives (ustar blocks, with pax "path" records for
// names that do not fit a header). Only folders and regular files are written or accepted:
// links, devices and other entry kinds make the reader refuse the whole archive, so nothing it
// returns can point elsewhere on the file system.
namespace platform::tar {

struct Entry {
    std::string path; // UTF-8, relative as stored; folders without a trailing separator
    bool folder = false;
    std::string data;     // a file's bytes
    int64_t modified = 0; // seconds since the epoch
};

// The archive bytes of the entries, in their order, ending with the two zero blocks.
std::string write_archive(const std::vector<Entry>& entries);

// The entries of an archive, or nothing with the reason in error: a damaged header (bad
// checksum, size or number field), a truncated archive, or an entry kind other than a folder
// or a regular file. Paths are returned as stored; checking them is the caller's business.
std::optional<std::vector<Entry>> read_archive(std::string_view bytes, std::string& error);

} // namespace platform::tar
