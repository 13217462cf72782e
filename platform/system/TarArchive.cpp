/*
 * Writes and reads tar archives block by block. The writer emits, for each member, a 512-byte
 * ustar header built by make_header, then its data, then zero padding to the next block. A path
 * longer than the name field first gets a pax 'x' header, and finish adds two zero blocks. The
 * reader pulls headers through next() and checks their checksum and size. It folds 'x' and 'L'
 * headers into long_name_ for the member that follows, and tracks data_left_ and padding_left_ so
 * that skip_rest can drop whatever the caller left unread. write_archive and read_archive run both
 * over in-memory strings.
 */
#include "platform/system/TarArchive.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform::tar {
namespace {

constexpr size_t kBlock = 512;
constexpr size_t kNameField = 100;

// Offsets and widths of the header fields used here.
struct Field {
    size_t offset;
    size_t width;
};
// The ustar header layout; only these fields are written or read, and the rest of a written header
// stays zero.
constexpr Field kName{0, 100};
constexpr Field kMode{100, 8};
constexpr Field kUid{108, 8};
constexpr Field kGid{116, 8};
constexpr Field kSize{124, 12};
constexpr Field kModified{136, 12};
constexpr Field kChecksum{148, 8};
constexpr size_t kTypeFlag = 156;
constexpr Field kMagic{257, 6};
constexpr Field kVersion{263, 2};
constexpr Field kPrefix{345, 155};

using Header = std::array<char, kBlock>;

void put_text(Header& header, Field field, std::string_view text) {
    std::memcpy(header.data() + field.offset, text.data(), std::min(text.size(), field.width));
}

// Zero-padded octal digits filling the field but its last byte, which stays NUL.
void put_octal(Header& header, Field field, uint64_t value) {
    // Walks from the next-to-last byte down to the first, one octal digit per step: for the
    // 12-byte size field and a size of 1000 (octal 1750) it writes "00000001750" and leaves byte
    // 11 NUL.
    for (size_t i = field.width - 1; i-- > 0; value >>= 3) {
        header[field.offset + i] = static_cast<char>('0' + (value & 7));
    }
}

uint32_t checksum_of(const char* block) {
    uint32_t sum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        // The checksum field itself counts as eight spaces, both when the writer computes the sum
        // and when the reader checks it, so the sum does not depend on what the field holds.
        const bool in_field = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
        sum += in_field ? ' ' : static_cast<uint8_t>(block[i]);
    }
    return sum;
}

Header make_header(std::string_view name, char type, uint64_t size, int64_t modified) {
    Header header{};
    put_text(header, kName, name);
    // Folders get mode 755 and files 644 (octal); owner and group are always written as 0.
    put_octal(header, kMode, type == '5' ? 0755 : 0644);
    put_octal(header, kUid, 0);
    put_octal(header, kGid, 0);
    put_octal(header, kSize, size);
    put_octal(header, kModified, static_cast<uint64_t>(std::max<int64_t>(modified, 0)));
    header[kTypeFlag] = type;
    put_text(header, kMagic, std::string_view("ustar\0", 6));
    put_text(header, kVersion, "00");
    // Six octal digits, a NUL and a space, as tar writes the sum.
    put_octal(header, {kChecksum.offset, 7}, checksum_of(header.data()));
    header[kChecksum.offset + 7] = ' ';
    return header;
}

// "<length> path=<path>\n", the length counting its own digits.
std::string pax_path_record(std::string_view path) {
    const size_t rest = std::strlen(" path=") + path.size() + 1;
    size_t length = rest + 1;
    // Adding the length's digits can change how many digits it has, so the loop counts up until
    // both agree. For "a/b" rest is 10; 11 would need 2 + 10 = 12 bytes, 12 needs exactly 12,
    // giving "12 path=a/b\n".
    while (std::to_string(length).size() + rest != length) {
        ++length;
    }
    return std::to_string(length) + " path=" + std::string(path) + "\n";
}

// Extended headers hold a few records; anything larger is not one this reader wrote or needs.
constexpr uint64_t kExtendedLimit = 64 * 1024;
// Largest piece handed to a read_data sink at once.
constexpr size_t kPiece = 64 * 1024;

} // namespace

namespace {

// A NUL-terminated (or full-width) text field.
std::string_view text_field(const char* block, Field field) {
    const char* start = block + field.offset;
    return {start, strnlen(start, field.width)};
}

// An octal number field: optional leading spaces, digits, then NUL or spaces. Nothing for
// anything else (including the base-256 form, which no settings file needs).
std::optional<uint64_t> octal_field(const char* block, Field field) {
    std::string_view text = text_field(block, field);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // A field of only blanks reads as 0; more than 21 digits are refused.
    if (text.empty() || text.size() > 21) {
        return text.empty() ? std::optional<uint64_t>(0) : std::nullopt;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '7') {
            return std::nullopt;
        }
        value = value * 8 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// The "path" value of pax records, "" when none; nothing when the records are malformed.
std::optional<std::string> pax_path(std::string_view records) {
    std::string path;
    while (!records.empty()) {
        const size_t space = records.find(' ');
        // The length prefix must be 1 to 20 decimal digits followed by a space.
        if (space == 0 || space == std::string_view::npos || space > 20) {
            return std::nullopt;
        }
        size_t length = 0;
        for (char c : records.substr(0, space)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            length = length * 10 + static_cast<size_t>(c - '0');
        }
        // The length covers the whole record, its digits and newline included, so it must reach
        // past the space and end on a '\n' inside what is left. For "12 path=a/b\n", space is 2,
        // length 12, and the record taken is the 8 bytes "path=a/b".
        if (length <= space + 1 || length > records.size() || records[length - 1] != '\n') {
            return std::nullopt;
        }
        const std::string_view record = records.substr(space + 1, length - space - 2);
        if (record.starts_with("path=")) {
            path = record.substr(5);
        }
        records.remove_prefix(length);
    }
    return path;
}

// A header's path: the ustar prefix joined to the name.
std::string header_path(const char* block) {
    std::string name(text_field(block, kName));
    const std::string_view prefix = text_field(block, kPrefix);
    const bool ustar = text_field(block, kMagic).starts_with("ustar");
    // Example: prefix "dir" and name "f" give "dir/f"; without the ustar magic the prefix bytes
    // are ignored.
    return ustar && !prefix.empty() ? std::string(prefix) + "/" + name : name;
}

} // namespace

bool Reader::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool Reader::read_exact(char* buffer, size_t size) {
    while (size > 0) {
        const ssize_t got = source_(buffer, size);
        // A negative count is a source failure with errno set; a 0 before size is met means the
        // archive ended early.
        if (got < 0) {
            return fail(std::string("cannot read the archive: ") + std::strerror(errno));
        }
        if (got == 0) {
            return fail("the archive is truncated");
        }
        buffer += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool Reader::skip_rest() {
    char piece[kBlock * 8];
    // Data is consumed before padding: with 1000 data bytes and 24 padding bytes left, one
    // 1024-byte read clears both.
    while (data_left_ + padding_left_ > 0) {
        const uint64_t left = data_left_ + padding_left_;
        const size_t size = static_cast<size_t>(std::min<uint64_t>(left, sizeof piece));
        if (!read_exact(piece, size)) {
            return false;
        }
        const uint64_t from_data = std::min<uint64_t>(data_left_, size);
        data_left_ -= from_data;
        padding_left_ -= size - from_data;
    }
    return true;
}

bool Reader::read_data(const Sink& sink) {
    std::string piece;
    while (data_left_ > 0) {
        piece.resize(static_cast<size_t>(std::min<uint64_t>(data_left_, kPiece)));
        if (!read_exact(piece.data(), piece.size())) {
            return false;
        }
        data_left_ -= piece.size();
        // data_left_ drops before the sink sees the piece, so when the sink stops, skip_rest drops
        // only the rest.
        if (!sink(piece)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> Reader::read_small_data(size_t size) {
    std::string data(size, '\0');
    if (!read_exact(data.data(), size)) {
        return std::nullopt;
    }
    // The whole member is consumed here; its padding stays in padding_left_ for the next
    // skip_rest.
    data_left_ = 0;
    return data;
}

std::optional<bool> Reader::take_extended(const char* block, uint64_t size) {
    const char type = block[kTypeFlag];
    // A global header's data is left in data_left_, so the next skip_rest drops it.
    if (type == 'g') {
        return true; // global defaults such as a character set; nothing here depends on them
    }
    if (type != 'x' && type != 'L') {
        return false;
    }
    // An extended header larger than kExtendedLimit is not read and counts as damage.
    const auto data =
        size <= kExtendedLimit ? read_small_data(static_cast<size_t>(size)) : std::nullopt;
    // For an 'L' header the data is a name that ends at its first NUL.
    const auto path = !data         ? std::nullopt
                      : type == 'x' ? pax_path(*data)
                                    : std::optional<std::string>(data->substr(0, data->find('\0')));
    if (!path) {
        // Keeps the reason read_exact already stored when the read itself failed.
        fail(error_.empty() ? "an extended header of the archive is damaged" : error_);
        return std::nullopt;
    }
    // An 'x' header without a path record clears any long name pending from before.
    long_name_ = path->empty() ? std::nullopt : path;
    return true;
}

std::optional<Member> Reader::next() {
    char block[kBlock];
    // Extended headers loop back here; once the end marker or any error has been seen, further
    // calls return nothing at once.
    while (!ended_ && error_.empty()) {
        if (!skip_rest() || !read_exact(block, kBlock)) {
            // Running out of bytes where a header should start also means the two zero blocks were
            // missing.
            if (error_ == "the archive is truncated") {
                error_ = "the archive is truncated or has no end marker";
            }
            return std::nullopt;
        }
        if (std::all_of(block, block + kBlock, [](char c) { return c == 0; })) {
            ended_ = true;
            return std::nullopt;
        }
        const auto sum = octal_field(block, kChecksum);
        const auto size = octal_field(block, kSize);
        if (!sum || *sum != checksum_of(block)) {
            fail("a header of the archive is damaged (checksum)");
            return std::nullopt;
        }
        if (!size) {
            fail("a size field of the archive is damaged");
            return std::nullopt;
        }
        data_left_ = *size;
        // Example: a size of 1000 leaves 24 padding bytes, and a size of 1024 leaves none.
        padding_left_ = (kBlock - *size % kBlock) % kBlock;
        const auto extended = take_extended(block, *size);
        if (!extended) {
            return std::nullopt;
        }
        if (!*extended) {
            return member_of(block, *size);
        }
    }
    return std::nullopt;
}

std::optional<Member> Reader::member_of(const char* block, uint64_t size) {
    const char type = block[kTypeFlag];
    const bool folder = type == '5';
    // Types '0', NUL and '7' are taken as files and '5' as a folder; any other type fails the
    // whole read.
    if (!folder && type != '0' && type != '\0' && type != '7') {
        fail("the archive holds a link or a special file");
        return std::nullopt;
    }
    // A pending extended path replaces the header's own name and applies to this member only.
    std::string path = long_name_.value_or(header_path(block));
    long_name_.reset();
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    if (path.empty()) {
        fail("a member of the archive has no name");
        return std::nullopt;
    }
    if (folder) {
        data_left_ = 0; // a folder's size field carries nothing to unpack
        // A folder's size, rounded up to whole blocks, is skipped as padding, so the next header
        // is still found.
        padding_left_ = (size + kBlock - 1) / kBlock * kBlock;
    }
    const auto modified = octal_field(block, kModified);
    return Member{std::move(path), folder, folder ? 0 : size,
                  static_cast<int64_t>(modified.value_or(0))};
}

bool Writer::header(std::string_view name, char type, uint64_t size, int64_t modified) {
    const Header block = make_header(name, type, size, modified);
    return sink_(std::string_view(block.data(), block.size()));
}

bool Writer::add_folder(std::string_view path, int64_t modified) {
    return begin_file(std::string(path) + "/", 0, modified) && end_file();
}

bool Writer::begin_file(std::string_view path, uint64_t size, int64_t modified) {
    // A trailing '/' makes a folder, which is how add_folder reaches this.
    const bool folder = path.ends_with('/');
    if (path.size() > kNameField) {
        const std::string record = pax_path_record(path);
        // A path over 100 bytes gets a preceding 'x' header holding a pax path record; announced_
        // and written_ are set to the record's size so that end_file pads it and passes its check.
        if (!header("PaxHeader", 'x', record.size(), 0) || !write_data(record)) {
            return false;
        }
        announced_ = record.size();
        written_ = record.size();
        if (!end_file()) {
            return false;
        }
    }
    announced_ = size;
    written_ = 0;
    // The ustar header then carries only the first 100 bytes of the path, and a pax reader
    // replaces them with the record's path.
    return header(path.substr(0, kNameField), folder ? '5' : '0', size, modified);
}

bool Writer::write_data(std::string_view bytes) {
    written_ += bytes.size();
    return sink_(bytes);
}

bool Writer::end_file() {
    static const char kZeros[kBlock] = {};
    // No padding is written when the byte count differs from the size in the header.
    if (written_ != announced_) {
        return false;
    }
    // Example: 1000 bytes written need 24 zero bytes, and a multiple of 512 needs none.
    return sink_(std::string_view(kZeros, (kBlock - written_ % kBlock) % kBlock));
}

bool Writer::add_file(std::string_view path, std::string_view data, int64_t modified) {
    return begin_file(path, data.size(), modified) && write_data(data) && end_file();
}

bool Writer::finish() {
    static const char kEnd[2 * kBlock] = {};
    return sink_(std::string_view(kEnd, sizeof kEnd));
}

std::string write_archive(const std::vector<Entry>& entries) {
    std::string out;
    Writer writer([&](std::string_view bytes) {
        out.append(bytes);
        return true;
    });
    for (const Entry& entry : entries) {
        if (entry.folder) {
            writer.add_folder(entry.path, entry.modified);
        } else {
            writer.add_file(entry.path, entry.data, entry.modified);
        }
    }
    writer.finish();
    return out;
}

std::optional<std::vector<Entry>> read_archive(std::string_view bytes, std::string& error) {
    // Hands out the remaining bytes and returns 0 once they are used up, which the reader takes as
    // the end of the archive.
    Reader reader([&](char* buffer, size_t size) {
        const size_t count = std::min(size, bytes.size());
        std::memcpy(buffer, bytes.data(), count);
        bytes.remove_prefix(count);
        return static_cast<ssize_t>(count);
    });
    std::vector<Entry> entries;
    while (const auto member = reader.next()) {
        Entry entry{member->path, member->folder, {}, member->modified};
        // Each member's data is read in full before the next call of next().
        reader.read_data([&](std::string_view data) {
            entry.data.append(data);
            return true;
        });
        entries.push_back(std::move(entry));
    }
    // ended() is true only after a zero block, so any stop before one is reported with the
    // reader's error.
    if (!reader.ended()) {
        error = reader.error();
        return std::nullopt;
    }
    return entries;
}

} // namespace platform::tar
