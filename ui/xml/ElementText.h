#pragma once

#include <string>
#include <string_view>

// Reading the text of an element that has no child elements.
namespace xml {

// The text of the content text[begin, end): character data with its references decoded and the
// raw content of CDATA sections, in order; comments and processing instructions are dropped.
std::u16string content_text(std::u16string_view text, size_t begin, size_t end);

// The text right after the start tag of an element that was closed too early: character data
// and CDATA sections up to the next tag.
std::u16string following_text(std::u16string_view text, size_t from);

} // namespace xml
