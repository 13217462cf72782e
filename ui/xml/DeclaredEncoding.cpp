/*
 * Reads the encoding a file names for itself from the decoded start of its text. When the first
 * node is an XML declaration, its "encoding" attribute answers. Otherwise the nodes are walked as
 * an HTML head, and the first meta element with http-equiv Content-Type whose content holds a
 * charset answers. find_attribute does the attribute scanning for both paths.
 */
#include "ui/xml/DeclaredEncoding.h"

#include "platform/base/Text.h"
#include "ui/xml/NodeScanner.h"

namespace xml {
namespace {

size_t skip_blanks(std::u16string_view text, size_t at) {
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    return at;
}

// The attribute value at text[at] and the offset after it.
std::pair<std::u16string_view, size_t> attribute_value(std::u16string_view text, size_t at) {
    if (at < text.size() && (text[at] == u'"' || text[at] == u'\'')) {
        // An unclosed quote takes the rest of the tag, and the returned offset then lies past its
        // end, which ends the caller's walk.
        const size_t close = text.find(text[at], at + 1);
        const size_t end = close == std::u16string_view::npos ? text.size() : close;
        return {text.substr(at + 1, end - at - 1), end + 1};
    }
    size_t end = at;
    while (end < text.size() && !is_blank(text[end]) && text[end] != u'>') {
        ++end;
    }
    return {text.substr(at, end - at), end};
}

// "text/html; charset=shift_jis" gives "shift_jis".
std::u16string charset_of_content(std::u16string_view content) {
    const std::u16string lower = platform::to_ascii_lower(content);
    // Searched in a lowered copy so that "Charset" matches too; 7 is the length of "charset".
    const size_t key = lower.find(u"charset");
    if (key == std::u16string::npos) {
        return {};
    }
    size_t at = skip_blanks(content, key + 7);
    if (at >= content.size() || content[at] != u'=') {
        return {};
    }
    at = skip_blanks(content, at + 1);
    // Example: "text/html; charset = shift_jis; x" gives "shift_jis", the value ending at a blank
    // or ';'.
    size_t end = at;
    while (end < content.size() && !is_blank(content[end]) && content[end] != u';') {
        ++end;
    }
    return std::u16string(content.substr(at, end - at));
}

std::u16string meta_charset(std::u16string_view tag) {
    const auto equiv = find_attribute(tag, u"http-equiv");
    const auto content = find_attribute(tag, u"content");
    if (!equiv || !content || !platform::equals_no_case(*equiv, u"Content-Type")) {
        return {};
    }
    return charset_of_content(*content);
}

// Walks the elements of an HTML head for a meta element that names the character set.
std::u16string html_charset(std::u16string_view head, size_t from) {
    bool in_html = false;
    for (XmlNode node = scan_node(head, from); node.kind != NodeKind::end_of_document;
         node = scan_node(head, node.end())) {
        const std::u16string_view markup = head.substr(node.start, node.length);
        // Leaving the head ends the search; name_token at 2 reads the name after "</".
        if (node.kind == NodeKind::end_tag && name_token(markup, 2) == u"head") {
            return {};
        }
        if (node.kind != NodeKind::element) {
            continue;
        }
        const std::u16string_view name = name_token(markup, 1);
        // The first element must be "html", compared exactly in lower case, or the text is not
        // taken for HTML.
        if (!in_html && name != u"html") {
            return {};
        }
        in_html = true;
        if (name == u"meta") {
            if (std::u16string charset = meta_charset(markup); !charset.empty()) {
                return charset;
            }
        }
    }
    return {};
}

} // namespace

std::optional<std::u16string_view> find_attribute(std::u16string_view tag,
                                                  std::u16string_view name) {
    // Starts after "<" or "<?" and the tag's own name, so the tag name is never taken for an
    // attribute.
    size_t at = std::min<size_t>(tag.size(), tag.starts_with(u"<?") ? 2 : 1);
    at += name_token(tag, at).size();
    while (at < tag.size()) {
        at = skip_blanks(tag, at);
        const std::u16string_view key = name_token(tag, at);
        if (key.empty()) {
            ++at;
            continue;
        }
        at = skip_blanks(tag, at + key.size());
        // A key without '=' is a bare attribute, and the scan resumes from the blank after it.
        if (at >= tag.size() || tag[at] != u'=') {
            continue;
        }
        const auto [value, next] = attribute_value(tag, skip_blanks(tag, at + 1));
        if (key == name) {
            return value;
        }
        at = next;
    }
    return std::nullopt;
}

std::u16string find_declared_encoding(std::u16string_view head) {
    const XmlNode first = scan_node(head, 0);
    const std::u16string_view markup = head.substr(first.start, first.length);
    // An XML declaration without an encoding falls through to the HTML walk, which passes over it
    // as a non-element.
    if (first.kind == NodeKind::instruction && name_token(markup, 2) == u"xml") {
        if (const auto encoding = find_attribute(markup, u"encoding")) {
            return std::u16string(*encoding);
        }
    }
    return html_charset(head, 0);
}

} // namespace xml
