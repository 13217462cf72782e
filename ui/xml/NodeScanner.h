#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Splits description-file text into nodes, one at a time, without building anything. Used to
// index the elements and to read an element's text.
namespace xml {

enum class NodeKind : uint8_t {
    element,     // start tag; empty_element marks "<name/>"
    end_tag,     // "</name>"
    text,        // character data up to the next '<'
    whitespace,  // character data made of blanks only
    instruction, // "<? ... ?>"
    comment,     // "<!-- ... -->"
    cdata,       // "<![CDATA[ ... ]]>"
    doctype,     // "<!DOCTYPE ... >", internal subset allowed
    declaration, // "<!ELEMENT", "<!ATTLIST", "<!NOTATION", "<!ENTITY"
    end_of_document,
    error,
};

// What went wrong in an error node.
enum class ScanProblem : uint8_t {
    none,
    tag_name_character, // a start tag opening with a character that cannot start a name
    bang_tag,           // "<!" followed by nothing we know
    comment_tag,        // "<!-" not followed by a second hyphen
    tag,                // "<" at the very end of the text
    unterminated,       // the closing characters of `unterminated_kind` never came
};

struct XmlNode {
    NodeKind kind = NodeKind::end_of_document;
    bool empty_element = false;
    ScanProblem problem = ScanProblem::none;
    NodeKind unterminated_kind = NodeKind::end_of_document;
    size_t start = 0;
    size_t length = 0;

    size_t end() const { return start + length; }
};

// The node that begins at offset. An error for a malformed tag covers only its '<', so scanning
// goes on with the rest as text; an unterminated node runs to the end of the text.
XmlNode scan_node(std::u16string_view text, size_t offset);

// The offset of the next '<' from `from`, or the text's size when there is none.
size_t find_markup(std::u16string_view text, size_t from);

// "Incorrect tag name character at offset 12", "Comment at offset 3 unterminated", ...
std::u16string error_text(const XmlNode& node);

// True for the characters that separate names: space, tab, line feed, carriage return.
inline bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Bit c set for the ASCII characters that end a name token: blanks and < > = \ / ? ! " ' ;
inline constexpr std::array<uint64_t, 2> kNameEnds = [] {
    std::array<uint64_t, 2> bits{};
    for (const char c : std::string_view(" \t\n\r<>=\\/?!\"';")) {
        bits[c / 64] |= uint64_t{1} << (c % 64);
    }
    return bits;
}();

inline bool ends_name(char16_t c) {
    return c < 128 && (kNameEnds[c / 64] >> (c % 64) & 1) != 0;
}

// The name token at offset: leading blanks skipped, then up to the next blank or one of
// < > = \ / ? ! " ' ;
std::u16string_view name_token(std::u16string_view text, size_t offset);

// Compares two element names, without regard to ASCII case when ignore_case is set.
bool names_equal(std::u16string_view a, std::u16string_view b, bool ignore_case);

} // namespace xml
