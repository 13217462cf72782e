#include "platform/system/TarArchive.h"

#include <algorithm>
#include <array>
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
    for (size_t i = field.width - 1; i-- > 0; value >>= 3) {
        header[field.offset + i] = static_cast<char>('0' + (value & 7));
    }
}

uint32_t checksum_of(const char* block) {
    uint32_t sum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const bool in_field = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
        sum += in_field ? ' ' : static_cast<uint8_t>(block[i]);
    }
    return sum;
}

Header make_header(std::string_view name, char type, uint64_t size, int64_t modified) {
    Header header{};
    put_text(header, kName, name);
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

void append_member(std::string& out, const Header& header, std::string_view data) {
    out.append(header.data(), header.size());
    out.append(data);
    out.append((kBlock - data.size() % kBlock) % kBlock, '\0');
}

// "<length> path=<path>\n", the length counting its own digits.
std::string pax_path_record(std::string_view path) {
    const size_t rest = std::strlen(" path=") + path.size() + 1;
    size_t length = rest + 1;
    while (std::to_string(length).size() + rest != length) {
        ++length;
    }
    return std::to_string(length) + " path=" + std::string(path) + "\n";
}

} // namespace

std::string write_archive(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& entry : entries) {
        const std::string name = entry.folder ? entry.path + "/" : entry.path;
        if (name.size() > kNameField) {
            const std::string record = pax_path_record(name);
            append_member(out, make_header("PaxHeader", 'x', record.size(), 0), record);
        }
        const std::string_view data = entry.folder ? std::string_view() : entry.data;
        append_member(out,
                      make_header(name.substr(0, kNameField), entry.folder ? '5' : '0', data.size(),
                                  entry.modified),
                      data);
    }
    out.append(2 * kBlock, '\0');
    return out;
}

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

struct Reader {
    std::string_view bytes;
    size_t offset = 0;
    std::string& error;
    std::optional<std::string> long_name;
    std::vector<Entry> entries;

    bool fail(const char* reason) {
        error = reason;
        return false;
    }
    bool all_zero(const char* block) const {
        return std::all_of(block, block + kBlock, [](char c) { return c == 0; });
    }
    std::string header_path(const char* block) const {
        std::string name(text_field(block, kName));
        const std::string_view prefix = text_field(block, kPrefix);
        const bool ustar = text_field(block, kMagic).starts_with("ustar");
        return ustar && !prefix.empty() ? std::string(prefix) + "/" + name : name;
    }
    // One member; false at the end marker (done set) or on damage (error set).
    bool next(bool& done);
    bool take_member(const char* block, char type, std::string_view data);
};

bool Reader::next(bool& done) {
    if (bytes.size() - offset < kBlock) {
        return fail(offset == bytes.size() ? "the archive has no end marker"
                                           : "the archive is truncated");
    }
    const char* block = bytes.data() + offset;
    if (all_zero(block)) {
        done = true;
        return false;
    }
    const auto sum = octal_field(block, kChecksum);
    const auto size = octal_field(block, kSize);
    if (!sum || *sum != checksum_of(block)) {
        return fail("a header of the archive is damaged (checksum)");
    }
    if (!size || *size > bytes.size() - offset - kBlock) {
        return fail("the archive is truncated or a size field is damaged");
    }
    const std::string_view data = bytes.substr(offset + kBlock, *size);
    offset += kBlock + (*size + kBlock - 1) / kBlock * kBlock;
    offset = std::min(offset, bytes.size());
    return take_member(block, block[kTypeFlag], data);
}

bool Reader::take_member(const char* block, char type, std::string_view data) {
    if (type == 'x' || type == 'L') {
        const auto path = type == 'x' ? pax_path(data)
                                      : std::optional<std::string>(data.substr(0, data.find('\0')));
        if (!path) {
            return fail("an extended header of the archive is damaged");
        }
        long_name = path->empty() ? std::nullopt : path;
        return true;
    }
    if (type == 'g') {
        return true; // global defaults such as a character set; nothing here depends on them
    }
    const bool folder = type == '5';
    if (!folder && type != '0' && type != '\0' && type != '7') {
        return fail("the archive holds a link or a special file");
    }
    std::string path = long_name.value_or(header_path(block));
    long_name.reset();
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    if (path.empty()) {
        return fail("a member of the archive has no name");
    }
    const auto modified = octal_field(block, kModified);
    entries.push_back({std::move(path), folder, folder ? std::string() : std::string(data),
                       static_cast<int64_t>(modified.value_or(0))});
    return true;
}

} // namespace

std::optional<std::vector<Entry>> read_archive(std::string_view bytes, std::string& error) {
    Reader reader{bytes, 0, error, std::nullopt, {}};
    bool done = false;
    while (reader.next(done)) {
    }
    if (!done) {
        return std::nullopt;
    }
    return std::move(reader.entries);
}

} // namespace platform::tar
