#pragma once

#include "platform/system/TextEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// The text of one private-profile file as lines, edited the way Windows edits such files: only
// the lines an edit concerns change, every other byte stays as it was.
//
// A line whose first non-blank character is '[' and that holds a ']' is a section header (the
// name lies between '[' and the last ']'); any other non-blank line is an entry (key before the
// first '=', value after it; a line without '=' is a key without value). Names and values are
// read without the blanks around them and names are compared without regard to ASCII case.
// Entries before the first header belong to no section. Where a section appears twice, both
// parts count as the section; the first match of a key wins.
class ProfileDocument {
public:
    // A document for a file that does not exist yet: UTF-16LE with the byte-order mark.
    ProfileDocument() = default;
    static ProfileDocument parse(std::string_view bytes);
    // The file's bytes, in the encoding the file had.
    std::string bytes() const;
    text_file::Encoding encoding() const { return encoding_; }

    std::optional<std::u16string_view> find(std::u16string_view section,
                                            std::u16string_view key) const;
    std::vector<std::u16string> section_names() const;
    std::vector<std::u16string> key_names(std::u16string_view section) const;

    // Replaces the key's value in place, else appends the key to the end of its section, else
    // appends the section to the end of the file. False (and nothing changed) when a name or the
    // value cannot be stored (see writable()).
    bool write(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Remove every entry of the key in the section, or the section with all its lines. False when
    // there was nothing to remove.
    bool delete_key(std::u16string_view section, std::u16string_view key);
    bool delete_section(std::u16string_view section);

    // Whether an entry can be stored so that it reads back as written: names not empty after
    // trimming, no line break anywhere, no '=' in a key, no key that would read as a header.
    static bool writable(std::u16string_view section, std::u16string_view key,
                         std::u16string_view value);

private:
    enum class Kind { blank, header, entry };
    struct Line {
        std::u16string text;
        std::u16string end; // "\r\n", "\n", "\r" or "" for a last line without one
        Kind kind = Kind::blank;
        std::u16string name;                       // section or key, trimmed
        std::u16string upper_name;                 // the name in upper case, for comparing
        size_t value_start = std::u16string::npos; // after the '=' of an entry
    };
    static Line make_line(std::u16string text, std::u16string end);
    std::optional<size_t> find_entry(std::u16string_view section, std::u16string_view key) const;
    std::optional<size_t> find_header(std::u16string_view section, size_t from = 0) const;
    size_t section_end(size_t header) const;
    void insert_line(size_t position, std::u16string text);
    void keep_encodable(std::u16string_view text);

    text_file::Encoding encoding_ = text_file::Encoding::utf16le;
    std::vector<Line> lines_;
};

} // namespace platform::profile
