#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// A small reader and writer of POSIX tar archives (ustar blocks, with pax "path" records for
// names that do not fit a header). Only folders and regular files are written or accepted:
// links, devices and other entry kinds make the reader refuse the whole archive, so nothing it
// returns can point elsewhere on the file system. Both stream: they hold one block and one piece
// of a member's data at a time, whatever the archive's size.
namespace platform::tar {

// Reads up to size bytes into buffer: the count, 0 at the end, -1 on failure (errno set).
using Source = std::function<ssize_t(char* buffer, size_t size)>;
// Takes the next bytes; false to stop.
using Sink = std::function<bool(std::string_view bytes)>;

// A member's header, its path relative as stored (folders without a trailing separator).
struct Member {
    std::string path; // UTF-8
    bool folder = false;
    uint64_t size = 0;    // a file's bytes
    int64_t modified = 0; // seconds since the epoch
};

class Reader {
public:
    explicit Reader(Source source) : source_(std::move(source)) {}

    // The next member, extended headers applied; nothing at the end marker (ended() is then
    // true) or on damage (the reason in error()): a bad checksum, size or number field, a
    // truncated archive, an entry kind other than a folder or a regular file.
    std::optional<Member> next();
    // Hands the current member's data to sink in pieces; false when the archive ends early or
    // sink stops. Data not taken is skipped by the next call of next().
    bool read_data(const Sink& sink);

    bool ended() const { return ended_; }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string reason);
    bool read_exact(char* buffer, size_t size);
    bool skip_rest();
    std::optional<std::string> read_small_data(size_t size);
    // True when the header was an extended header, which was read.
    std::optional<bool> take_extended(const char* block, uint64_t size);
    std::optional<Member> member_of(const char* block, uint64_t size);

    Source source_;
    uint64_t data_left_ = 0;    // of the current member
    uint64_t padding_left_ = 0; // after it, to the block's end
    std::optional<std::string> long_name_;
    bool ended_ = false;
    std::string error_;
};

class Writer {
public:
    explicit Writer(Sink sink) : sink_(std::move(sink)) {}

    bool add_folder(std::string_view path, int64_t modified);
    // A file of size bytes, which write_data() then hands over in pieces.
    bool begin_file(std::string_view path, uint64_t size, int64_t modified);
    bool write_data(std::string_view bytes);
    // Pads the file to its block; false when fewer or more bytes came than announced.
    bool end_file();
    bool add_file(std::string_view path, std::string_view data, int64_t modified);
    // The two zero blocks that end an archive.
    bool finish();

private:
    bool header(std::string_view name, char type, uint64_t size, int64_t modified);

    Sink sink_;
    uint64_t announced_ = 0;
    uint64_t written_ = 0;
};

// Whole archives in memory, for small archives and tests.
struct Entry {
    std::string path; // UTF-8, relative as stored; folders without a trailing separator
    bool folder = false;
    std::string data;     // a file's bytes
    int64_t modified = 0; // seconds since the epoch
};

// The archive bytes of the entries, in their order, ending with the two zero blocks.
std::string write_archive(const std::vector<Entry>& entries);

// The entries of an archive, or nothing with the reason in error (see Reader::next). Paths are
// returned as stored; checking them is the caller's business.
std::optional<std::vector<Entry>> read_archive(std::string_view bytes, std::string& error);

} // namespace platform::tar
