#pragma once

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

// "Incorrect tag name character at offset 12", "Comment at offset 3 unterminated", ...
std::u16string error_text(const XmlNode& node);

// True for the characters that separate names: space, tab, line feed, carriage return.
inline bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The name token at offset: leading blanks skipped, then up to the next blank or one of
// < > = \ / ? ! " ' ;
std::u16string_view name_token(std::u16string_view text, size_t offset);

// Compares two element names, without regard to ASCII case when ignore_case is set.
bool names_equal(std::u16string_view a, std::u16string_view b, bool ignore_case);

} // namespace xml
