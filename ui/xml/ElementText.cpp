/*
 * Collects the text of leaf elements by walking scanner nodes. append_node decides what each node
 * adds, decoding character data and copying CDATA raw. content_text stops at the given end and
 * passes over tags, while following_text stops at the first tag or scan error.
 */
#include "ui/xml/ElementText.h"

#include "ui/xml/Entities.h"
#include "ui/xml/NodeScanner.h"

#include <algorithm>

namespace xml {
namespace {

constexpr size_t kCdataOpen = 9;  // "<![CDATA["
constexpr size_t kCdataClose = 3; // "]]>"

enum class Contribution { text, dropped, other };

// Adds what a node gives to an element's text.
Contribution append_node(std::u16string& out, std::u16string_view text, const XmlNode& node) {
    switch (node.kind) {
    case NodeKind::text:
    case NodeKind::whitespace:
        out += decode_references(text.substr(node.start, node.length));
        return Contribution::text;
    case NodeKind::cdata: {
        const size_t end = node.end() - kCdataClose;
        // The min keeps begin at or before end when a section is shorter than both markers.
        const size_t begin = std::min(node.start + kCdataOpen, end);
        out.append(text.substr(begin, end - begin));
        return Contribution::text;
    }
    case NodeKind::comment:
    case NodeKind::instruction:
        return Contribution::dropped;
    default:
        return Contribution::other;
    }
}

} // namespace

std::u16string content_text(std::u16string_view text, size_t begin, size_t end) {
    // Cutting the view at end keeps the scanner from reading past the content.
    const std::u16string_view content = text.substr(0, end);
    // With no '<' at all, the whole range is character data and is decoded in one go.
    if (content.find(u'<', begin) == std::u16string_view::npos) {
        return decode_references(content.substr(begin));
    }
    std::u16string out;
    for (XmlNode node = scan_node(content, begin); node.kind != NodeKind::end_of_document;
         node = scan_node(content, node.end())) {
        // A stray '<' or an unterminated section is kept as written.
        if (append_node(out, content, node) == Contribution::other &&
            node.kind == NodeKind::error) {
            out.append(content.substr(node.start, node.length));
        }
    }
    return out;
}

std::u16string following_text(std::u16string_view text, size_t from) {
    std::u16string out;
    for (XmlNode node = scan_node(text, from); node.kind != NodeKind::end_of_document;
         node = scan_node(text, node.end())) {
        // An error node is also "other", so here a stray '<' ends the text.
        if (append_node(out, text, node) == Contribution::other) {
            break;
        }
    }
    return out;
}

} // namespace xml
