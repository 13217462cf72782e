/*
 * Collects items into named sections and renders them as indented XML: a root element, one element
 * per section, and one element per item holding its escaped text. save writes that text to a file.
 */
#include "tools/skingen/DescriptionFile.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <fstream>

namespace skingen {
namespace {

// Escapes &, < and > byte by byte on the UTF-8 form; bytes of multibyte characters never equal
// those ASCII values, so they pass through. Example: "a<b" becomes "a&lt;b".
std::string escaped(std::u16string_view text) {
    std::string out;
    for (char c : platform::utf16_to_utf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void DescriptionFile::add(std::u16string_view section, std::u16string_view item,
                          std::u16string_view text) {
    // A repeated section name appends to the existing section, which keeps the place of its first
    // item.
    auto found = std::find_if(sections_.begin(), sections_.end(),
                              [&](const Section& s) { return s.name == section; });
    if (found == sections_.end()) {
        found = sections_.insert(sections_.end(), Section{std::u16string(section), {}});
    }
    found->items.emplace_back(item, text);
}

std::string DescriptionFile::text() const {
    const std::string root = platform::utf16_to_utf8(root_);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n";
    for (const auto& section : sections_) {
        const std::string name = platform::utf16_to_utf8(section.name);
        out += "  <" + name + ">\n";
        for (const auto& [item, text] : section.items) {
            const std::string tag = platform::utf16_to_utf8(item);
            out += "    <" + tag + ">" + escaped(text) + "</" + tag + ">\n";
        }
        out += "  </" + name + ">\n";
    }
    return out + "</" + root + ">\n";
}

bool DescriptionFile::save(std::u16string_view path) const {
    std::ofstream file(platform::path::native(path), std::ios::binary | std::ios::trunc);
    file << text();
    // True only when the file opened and the whole text was written and flushed.
    return static_cast<bool>(file.flush());
}

} // namespace skingen
