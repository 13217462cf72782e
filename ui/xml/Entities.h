#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Character references and the named entities of HTML 4.01 plus "apos", as description files
// use them in element text.
namespace xml {

// The character of a named entity, or 0 when the name is unknown. Names are compared without
// regard to ASCII case; an exact spelling wins, and among spellings that differ only in case the
// one with upper-case letters is taken ("&EACUTE;" gives U+00C9, "&eacute;" U+00E9).
char16_t find_entity(std::u16string_view name);

// How many entity names the set holds.
size_t entity_count();

// Replaces "&#65;", "&#x1F600;" and "&name;" by their characters, once, left to right. A
// reference that is unknown, has no semicolon, names more than 9 characters or is out of range
// (0, a surrogate, beyond U+10FFFF) stays as written.
std::u16string decode_references(std::u16string_view text);

} // namespace xml
