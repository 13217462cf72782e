#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finds the character set a description file names for itself.
namespace xml {

// The value of the attribute `name` in a start tag or processing instruction ("<meta a='b'>"),
// quoted with either quote or unquoted; nullopt when the tag has no such attribute.
std::optional<std::u16string_view> find_attribute(std::u16string_view tag,
                                                  std::u16string_view name);

// The encoding named by the start of a file: the "encoding" of an XML declaration at the very
// start, else, in an HTML document, the charset of a "meta" element with http-equiv
// "Content-Type" before the end of "head". Empty when nothing is declared.
std::u16string find_declared_encoding(std::u16string_view head);

} // namespace xml
