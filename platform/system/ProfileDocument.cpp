/*
 * Holds one profile file as a vector of lines, each keeping its own text and line ending so that
 * bytes() reproduces untouched lines exactly. parse() splits the decoded text and make_line()
 * sorts each line into blank, header or entry, with its trimmed name, upper-case name and the
 * start of its value. Lookups walk headers with find_header and section_end and match keys by
 * upper_name. Edits replace, insert or erase whole lines, and may switch the file to UTF-16LE
 * through keep_encodable before changing it.
 */
#include "platform/system/ProfileDocument.h"

#include "platform/base/Text.h"

#include <algorithm>

namespace platform::profile {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

// A plain loop: find_first_of on char16_t tests character by character through the traits.
size_t find_line_break(std::u16string_view text, size_t start) {
    // The search starts at start, so parse() can resume just past the previous line end.
    const auto found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                    [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return found == text.end() ? std::u16string_view::npos
                               : static_cast<size_t>(found - text.begin());
}

bool has_line_break(std::u16string_view text) {
    return find_line_break(text, 0) != std::u16string_view::npos;
}

bool looks_like_header(std::u16string_view text) {
    // make_line would read a trimmed key like this as a section header, so writable() refuses it.
    return text.starts_with(u'[') && text.find(u']') != std::u16string_view::npos;
}

void add_unique(std::vector<std::u16string>& names, std::u16string_view name) {
    // Names are compared ignoring case, so the spelling seen first is the one kept. For example,
    // "Main" followed by "MAIN" lists "Main" only.
    const bool known = std::any_of(names.begin(), names.end(), [&](const std::u16string& other) {
        return equals_no_case(other, name);
    });
    if (!known) {
        names.emplace_back(name);
    }
}

} // namespace

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument document;
    auto decoded = text_file::decode(bytes, text_file::Encoding::utf16le);
    // Stored so that bytes() writes the file back in the encoding it was read in.
    document.encoding_ = decoded.encoding;
    const std::u16string_view text = decoded.text;
    size_t start = 0;
    // For example, "a\r\nb\nc" gives the lines "a" with "\r\n", "b" with "\n", and "c" with "".
    // Text that ends with a line break adds no empty last line, and empty text adds no lines at
    // all.
    while (start < text.size()) {
        const size_t brk = find_line_break(text, start);
        if (brk == std::u16string_view::npos) {
            document.lines_.push_back(make_line(std::u16string(text.substr(start)), u""));
            break;
        }
        // Only a CR directly followed by LF is one ending. A lone CR or a lone LF ends a line on
        // its own.
        const bool pair = text[brk] == u'\r' && brk + 1 < text.size() && text[brk + 1] == u'\n';
        const size_t next = brk + (pair ? 2 : 1);
        document.lines_.push_back(make_line(std::u16string(text.substr(start, brk - start)),
                                            std::u16string(text.substr(brk, next - brk))));
        start = next;
    }
    return document;
}

ProfileDocument::Line ProfileDocument::make_line(std::u16string text, std::u16string end) {
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    const std::u16string_view trimmed = trim_blanks(line.text);
    if (trimmed.empty()) {
        return line;
    }
    // The name runs to the last ']'. For example, "[ Main ]x" gives rfind 7, substr(1, 6) is "
    // Main ", and the trimmed name is "Main".
    if (trimmed.front() == u'[' && trimmed.rfind(u']') != std::u16string_view::npos) {
        line.kind = Kind::header;
        line.name = trim_blanks(trimmed.substr(1, trimmed.rfind(u']') - 1));
    } else {
        line.kind = Kind::entry;
        // '=' is searched in the untrimmed text, so value_start indexes line.text directly. For "
        // Path = C:\x", the '=' is at 7 and value_start is 8.
        const size_t equals = line.text.find(u'=');
        line.name = equals == std::u16string::npos
                        ? trimmed
                        : trim_blanks(std::u16string_view(line.text).substr(0, equals));
        // A line without '=' keeps value_start at npos, which find() reads as an empty value.
        line.value_start = equals == std::u16string::npos ? equals : equals + 1;
    }
    line.upper_name = to_ascii_upper(line.name);
    return line;
}

std::string ProfileDocument::bytes() const {
    size_t size = 0;
    for (const Line& line : lines_) {
        size += line.text.size() + line.end.size();
    }
    std::string bytes(text_file::byte_order_mark(encoding_));
    // Reserving twice the character count covers UTF-16 output without reallocating. It is more
    // than enough for single-byte encodings.
    bytes.reserve(bytes.size() + 2 * size);
    for (const Line& line : lines_) {
        text_file::append_encoded(encoding_, line.text, bytes);
        text_file::append_encoded(encoding_, line.end, bytes);
    }
    return bytes;
}

std::optional<size_t> ProfileDocument::find_header(std::u16string_view section, size_t from) const {
    for (size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::header && equals_no_case(lines_[i].name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

// Returns the index of the next header, or lines_.size(). The header itself is not counted.
size_t ProfileDocument::section_end(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::header) {
        ++i;
    }
    return i;
}

std::optional<size_t> ProfileDocument::find_entry(std::u16string_view section,
                                                  std::u16string_view key) const {
    const std::u16string upper = to_ascii_upper(key);
    // Each part of a repeated section is searched in file order, so the first matching key in the
    // file wins. Entries before the first header are never searched.
    for (auto header = find_header(section); header; header = find_header(section, *header + 1)) {
        const size_t end = section_end(*header);
        for (size_t i = *header + 1; i < end; ++i) {
            if (lines_[i].kind == Kind::entry && lines_[i].upper_name == upper) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::u16string_view> ProfileDocument::find(std::u16string_view section,
                                                         std::u16string_view key) const {
    // Names are trimmed here so that callers' spaces around names do not prevent a match.
    const auto entry = find_entry(trim_blanks(section), trim_blanks(key));
    if (!entry) {
        return std::nullopt;
    }
    const Line& line = lines_[*entry];
    if (line.value_start == std::u16string::npos) {
        return std::u16string_view();
    }
    return trim_blanks(std::u16string_view(line.text).substr(line.value_start));
}

std::vector<std::u16string> ProfileDocument::section_names() const {
    std::vector<std::u16string> names;
    for (const Line& line : lines_) {
        if (line.kind == Kind::header) {
            add_unique(names, line.name);
        }
    }
    return names;
}

std::vector<std::u16string> ProfileDocument::key_names(std::u16string_view section) const {
    std::vector<std::u16string> names;
    section = trim_blanks(section);
    // The traversal is the same as in find_entry, so keys from every part of a repeated section
    // are collected, each name listed once.
    for (auto header = find_header(section); header; header = find_header(section, *header + 1)) {
        const size_t end = section_end(*header);
        for (size_t i = *header + 1; i < end; ++i) {
            if (lines_[i].kind == Kind::entry) {
                add_unique(names, lines_[i].name);
            }
        }
    }
    return names;
}

bool ProfileDocument::writable(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value) {
    section = trim_blanks(section);
    key = trim_blanks(key);
    // Only line breaks are checked in value, so a value may contain '=' or brackets.
    return !section.empty() && !key.empty() && !has_line_break(section) && !has_line_break(key) &&
           !has_line_break(value) && key.find(u'=') == std::u16string_view::npos &&
           !looks_like_header(key);
}

bool ProfileDocument::write(std::u16string_view section, std::u16string_view key,
                            std::u16string_view value) {
    if (!writable(section, key, value)) {
        return false;
    }
    section = trim_blanks(section);
    key = trim_blanks(key);
    // This runs before the edit, and it may switch the whole file to UTF-16LE.
    keep_encodable(std::u16string(section) + std::u16string(key) + std::u16string(value));
    if (const auto entry = find_entry(section, key)) {
        const Line& line = lines_[*entry];
        // Everything up to and including '=' is kept, so the key's spelling and spacing survive.
        // For example, "  Path = C:\x" with "new" becomes "  Path =new", and the space after '='
        // is dropped.
        std::u16string text = line.value_start == std::u16string::npos
                                  ? line.text + u"="
                                  : line.text.substr(0, line.value_start);
        // The old line ending is kept, and the line is parsed again so its name and value_start
        // stay correct.
        lines_[*entry] = make_line(text + std::u16string(value), line.end);
        return true;
    }
    const std::u16string entry = std::u16string(key) + u"=" + std::u16string(value);
    // A new key goes only into the first part of a repeated section.
    if (const auto header = find_header(section)) {
        size_t position = section_end(*header);
        // The new entry goes before the section's trailing blank lines. For example, with a header
        // at 0, entries at 1 and 2, a blank at 3 and the next header at 4, the insert is at 3, so
        // the blank line still separates the sections.
        while (position > *header + 1 && lines_[position - 1].kind == Kind::blank) {
            --position;
        }
        insert_line(position, entry);
        return true;
    }
    insert_line(lines_.size(), u"[" + std::u16string(section) + u"]");
    insert_line(lines_.size(), entry);
    return true;
}

bool ProfileDocument::delete_key(std::u16string_view section, std::u16string_view key) {
    section = trim_blanks(section);
    key = trim_blanks(key);
    bool removed = false;
    // The search restarts from the top after each erase, because erasing shifts the indices. This
    // removes duplicates in every part of the section.
    while (const auto entry = find_entry(section, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*entry));
        removed = true;
    }
    return removed;
}

bool ProfileDocument::delete_section(std::u16string_view section) {
    section = trim_blanks(section);
    bool removed = false;
    while (const auto header = find_header(section)) {
        // The header and every line up to the next header go, including blank lines and comments.
        // The loop then removes any later part of the same section.
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(section_end(*header)));
        removed = true;
    }
    return removed;
}

void ProfileDocument::insert_line(size_t position, std::u16string text) {
    // Only the file's last line can lack a line end. Giving it CRLF keeps the new line from
    // joining it.
    if (position > 0 && lines_[position - 1].end.empty()) {
        lines_[position - 1].end = kLineEnd;
    }
    // Inserted lines always end in CRLF, whatever endings the file already uses.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  make_line(std::move(text), std::u16string(kLineEnd)));
}

// A file keeps its encoding unless the new text cannot be stored in it; then it becomes
// UTF-16LE, which holds everything, rather than losing characters.
void ProfileDocument::keep_encodable(std::u16string_view text) {
    if (!text_file::can_encode(encoding_, text)) {
        encoding_ = text_file::Encoding::utf16le;
    }
}

} // namespace platform::profile
