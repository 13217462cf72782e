/*
 * Scans UTF-16 text one node at a time. scan_node looks at the unit at the offset and hands a '<'
 * to scan_markup, which branches on the next unit to the instruction, end-tag, '!' and start-tag
 * scanners; anything else becomes a text or whitespace run up to the next '<'. Each scanner only
 * finds where its node ends, using helpers that search for a closing string, a '>' outside quotes,
 * or a doctype end past a bracketed subset. A bad opener yields a one-unit error node so a caller
 * can resume just after the '<', while a missing closer yields an error node that runs to the end
 * of the text and remembers the kind it was meant to be.
 */
#include "ui/xml/NodeScanner.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {
namespace {

constexpr size_t npos = std::u16string_view::npos;

bool is_ascii_letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Any unit from 0x80 up is accepted as a name start without further checks; digits, '-', '.' and
// blanks are refused.
bool can_start_name(char16_t c) {
    return c >= 0x80 || is_ascii_letter(c) || c == u':' || c == u'_';
}

// end must not be below start; length is the difference, so start 4 and end 9 give length 5.
XmlNode make_node(NodeKind kind, size_t start, size_t end) {
    XmlNode node;
    node.kind = kind;
    node.start = start;
    node.length = end - start;
    return node;
}

XmlNode make_error(ScanProblem problem, size_t start, size_t end) {
    XmlNode node = make_node(NodeKind::error, start, end);
    node.problem = problem;
    return node;
}

// A node whose closing characters never came runs to the end of the text.
XmlNode unterminated(NodeKind kind, std::u16string_view text, size_t start) {
    // The intended kind is stored apart because kind itself becomes error; error_text reads it
    // back to word the message.
    XmlNode node = make_error(ScanProblem::unterminated, start, text.size());
    node.unterminated_kind = kind;
    return node;
}

// A node of `kind` that ends after the first `closer` found from `from`.
XmlNode closed_by(std::u16string_view text, size_t start, size_t from, std::u16string_view closer,
                  NodeKind kind) {
    const size_t found = from <= text.size() ? text.find(closer, from) : npos;
    if (found == npos) {
        return unterminated(kind, text, start);
    }
    // The node's length includes the closer: for "<?x?>" at 0, "?>" is found at 3 and the node
    // ends at 5.
    return make_node(kind, start, found + closer.size());
}

// The offset of the first of a, b or c from `from`; npos when none. Tags and text runs are
// searched eight units at a time.
size_t find_first_of3(std::u16string_view text, size_t from, char16_t a, char16_t b, char16_t c) {
    size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted_a = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wanted_b = _mm_set1_epi16(static_cast<short>(b));
    const __m128i wanted_c = _mm_set1_epi16(static_cast<short>(c));
    // Each pass loads eight units unaligned and stops once fewer than eight remain; the scalar
    // loop below finishes that tail, or does all the work without SSE2.
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(block, wanted_a), _mm_cmpeq_epi16(block, wanted_b)),
            _mm_cmpeq_epi16(block, wanted_c));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            // movemask gives two bits per 16-bit lane, so halving the lowest set bit gives the
            // lane: a match in lane 3 sets bits 6 and 7, ctz is 6, and the result is i + 3.
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == a || text[i] == b || text[i] == c) {
            return i;
        }
    }
    return npos;
}

size_t find_char(std::u16string_view text, size_t from, char16_t c) {
    size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)); mask != 0) {
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == c) {
            return i;
        }
    }
    return npos;
}

// The offset of the first '>' from `from` that is not inside a quoted value; npos when none.
size_t find_tag_end(std::u16string_view text, size_t from) {
    // Quoted values are stepped over so that a '>' inside one, as in a="x>y", does not end the
    // tag.
    for (size_t i = find_first_of3(text, from, u'>', u'"', u'\''); i != npos;
         i = find_first_of3(text, i + 1, u'>', u'"', u'\'')) {
        if (text[i] == u'>') {
            return i;
        }
        // Jumps to the next quote of the same kind, and the outer search resumes after it; a quote
        // that is never closed leaves the tag without an end.
        i = find_char(text, i + 1, text[i]);
        if (i == npos) {
            return npos;
        }
    }
    return npos;
}

// A document type may hold an internal subset in square brackets, which can contain '>'.
size_t find_doctype_end(std::u16string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == u'>') {
            return i;
        }
        // Inside brackets every '>' is passed over until the first ']'; a '[' with no ']' leaves
        // the doctype unterminated.
        if (text[i] == u'[') {
            i = text.find(u']', i + 1);
            if (i == npos) {
                return npos;
            }
        }
    }
    return npos;
}

XmlNode scan_bang(std::u16string_view text, size_t start) {
    const size_t next = start + 2;
    // The unit after "<!" is read as '\0' when the text ends there, which falls through to the
    // bang_tag error.
    const char16_t c = next < text.size() ? text[next] : u'\0';
    if (c == u'-') {
        if (next + 1 >= text.size() || text[next + 1] != u'-') {
            return make_error(ScanProblem::comment_tag, start, start + 1);
        }
        return closed_by(text, start, next + 2, u"-->", NodeKind::comment);
    }
    // Only the 'C' after "<![" is checked; the body then runs from just past that 'C' to the first
    // "]]>".
    if (c == u'[' && next + 1 < text.size() && text[next + 1] == u'C') {
        return closed_by(text, start, next + 2, u"]]>", NodeKind::cdata);
    }
    // Only the first letter is looked at: D for a doctype, which may skip a bracketed subset, and
    // E, A or N for declarations, which end at the first '>' outside quotes.
    if (c == u'D' || c == u'E' || c == u'A' || c == u'N') {
        const NodeKind kind = c == u'D' ? NodeKind::doctype : NodeKind::declaration;
        const size_t end = c == u'D' ? find_doctype_end(text, next) : find_tag_end(text, next);
        return end == npos ? unterminated(kind, text, start) : make_node(kind, start, end + 1);
    }
    return make_error(ScanProblem::bang_tag, start, start + 1);
}

XmlNode scan_start_tag(std::u16string_view text, size_t start) {
    // scan_markup has already made sure text[start + 1] exists. "<1" or "< a" gives an error over
    // the '<' alone, and scanning goes on from the next unit as text.
    if (!can_start_name(text[start + 1])) {
        return make_error(ScanProblem::tag_name_character, start, start + 1);
    }
    const size_t end = find_tag_end(text, start + 1);
    if (end == npos) {
        return unterminated(NodeKind::element, text, start);
    }
    XmlNode node = make_node(NodeKind::element, start, end + 1);
    // end is the '>' and end - 1 is at least start + 1, so for "<a/>" at 0 the '>' is at 3 and the
    // '/' at 2 marks it empty.
    node.empty_element = text[end - 1] == u'/';
    return node;
}

XmlNode scan_markup(std::u16string_view text, size_t start) {
    // A '<' as the last unit has nothing after it to branch on.
    if (start + 1 >= text.size()) {
        return make_error(ScanProblem::tag, start, start + 1);
    }
    switch (text[start + 1]) {
    case u'?':
        return closed_by(text, start, start + 2, u"?>", NodeKind::instruction);
    case u'/': {
        // End tags look only for the next '>', with no stepping over quotes.
        const size_t end = find_char(text, start + 2, u'>');
        return end == npos ? unterminated(NodeKind::end_tag, text, start)
                           : make_node(NodeKind::end_tag, start, end + 1);
    }
    case u'!':
        return scan_bang(text, start);
    default:
        return scan_start_tag(text, start);
    }
}

XmlNode scan_text(std::u16string_view text, size_t start) {
    // scan_node only calls this at a unit that is not '<' and within the text, so the run is at
    // least one unit long; the blank check stops at the first non-blank unit.
    const size_t end = find_markup(text, start);
    bool blank = true;
    for (size_t i = start; i < end && blank; ++i) {
        blank = is_blank(text[i]);
    }
    return make_node(blank ? NodeKind::whitespace : NodeKind::text, start, end);
}

template <typename Key, size_t N>
std::u16string_view name_in(const std::pair<Key, std::u16string_view> (&table)[N], Key key) {
    // A plain linear search in a small table; a key not listed falls back to "tag".
    for (const auto& [candidate, name] : table) {
        if (candidate == key) {
            return name;
        }
    }
    return u"tag";
}

// The words of the error texts; anything else is a "tag".
constexpr std::pair<NodeKind, std::u16string_view> kKindNames[] = {
    {NodeKind::element, u"Element tag"}, {NodeKind::end_tag, u"Element end tag"},
    {NodeKind::cdata, u"CDATA Section"}, {NodeKind::instruction, u"Processing instruction"},
    {NodeKind::comment, u"Comment"},     {NodeKind::doctype, u"Doctype"},
};
// ScanProblem::tag has no entry and so reads "Incorrect tag at offset N"; unterminated errors use
// the other wording in error_text instead.
constexpr std::pair<ScanProblem, std::u16string_view> kProblemNames[] = {
    {ScanProblem::tag_name_character, u"tag name character"},
    {ScanProblem::bang_tag, u"! tag"},
    {ScanProblem::comment_tag, u"comment tag"},
};

} // namespace

size_t find_markup(std::u16string_view text, size_t from) {
    // Returning the size instead of npos lets scan_text use the result directly as the end of a
    // run.
    const size_t found = find_char(text, from, u'<');
    return found == npos ? text.size() : found;
}

XmlNode scan_node(std::u16string_view text, size_t offset) {
    if (offset >= text.size()) {
        // At or past the end the result is an empty end_of_document node at the text's size, so
        // callers can stop on its kind.
        return make_node(NodeKind::end_of_document, text.size(), text.size());
    }
    return text[offset] == u'<' ? scan_markup(text, offset) : scan_text(text, offset);
}

std::u16string error_text(const XmlNode& node) {
    // Unterminated errors are named by the kind they were meant to be; declaration has no entry in
    // kKindNames and is reported as a "tag".
    if (node.problem == ScanProblem::unterminated) {
        return platform::format(u"%s at offset %d unterminated",
                                name_in(kKindNames, node.unterminated_kind), node.start);
    }
    return platform::format(u"Incorrect %s at offset %d", name_in(kProblemNames, node.problem),
                            node.start);
}

std::u16string_view name_token(std::u16string_view text, size_t offset) {
    // An offset past the end is clamped and gives an empty view; for "<item a=1>" read from offset
    // 1, the token is "item", stopped by the blank.
    size_t begin = std::min(offset, text.size());
    while (begin < text.size() && is_blank(text[begin])) {
        ++begin;
    }
    size_t end = begin;
    // Units from 128 up never end a name, so non-ASCII characters stay in the token.
    while (end < text.size() && !ends_name(text[end])) {
        ++end;
    }
    return text.substr(begin, end - begin);
}

bool names_equal(std::u16string_view a, std::u16string_view b, bool ignore_case) {
    return ignore_case ? platform::equals_no_case(a, b) : a == b;
}

} // namespace xml
