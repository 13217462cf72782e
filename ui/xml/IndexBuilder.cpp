#include "ui/xml/IndexBuilder.h"

#include "platform/base/Format.h"

using xml::NodeKind;
using xml::XmlNode;

namespace {

// Elements are expected at about one per 64 characters of text.
constexpr size_t kCharactersPerElement = 64;

} // namespace

CIndexBuilder::CIndexBuilder(std::u16string_view text, CElementIndex& index, bool ignore_case)
    : text_(text), index_(index), ignore_case_(ignore_case) {}

bool CIndexBuilder::Build() {
    index_.Reset(text_.size() / kCharactersPerElement + 8);
    index_[0].length = static_cast<uint32_t>(text_.size());
    for (XmlNode node = xml::scan_node(text_, 0); node.kind != NodeKind::end_of_document;
         node = xml::scan_node(text_, node.end())) {
        if (node.kind == NodeKind::element) {
            OnStartTag(node);
        } else if (node.kind == NodeKind::end_tag) {
            OnEndTag(node);
        } else if (node.kind == NodeKind::error) {
            NoteProblem(xml::error_text(node));
        }
    }
    EndOpenElements();
    CheckRoot();
    return problem_.empty();
}

void CIndexBuilder::OnStartTag(const XmlNode& node) {
    const uint32_t parent = open_.empty() ? 0 : open_.back().element;
    const uint32_t element = index_.AddChild(parent, static_cast<uint32_t>(open_.size()));
    if (element == 0) {
        return;
    }
    ElementEntry& entry = index_[element];
    entry.start = static_cast<uint32_t>(node.start);
    entry.length = static_cast<uint32_t>(node.length);
    entry.set_tag_lengths(node.length, 0);
    if (!node.empty_element) {
        open_.push_back({element, xml::name_token(text_, node.start + 1), node.length});
    }
}

void CIndexBuilder::OnEndTag(const XmlNode& node) {
    const std::u16string_view name = xml::name_token(text_, node.start + 2);
    for (size_t depth = open_.size(); depth-- > 0;) {
        if (!xml::names_equal(open_[depth].name, name, ignore_case_)) {
            continue;
        }
        if (depth + 1 < open_.size()) {
            const Open& inner = open_.back();
            NoteProblem(platform::format(
                u"End tag '%s' at offset %d does not match start tag '%s' at offset %d", name,
                node.start, inner.name, index_[inner.element].start));
        }
        Close(depth, node);
        return;
    }
    NoteProblem(platform::format(u"No start tag for end tag '%s' at offset %d", name, node.start));
}

// Closes the open element at depth; those opened after it lose their content, which follows
// them as their siblings. Outermost first, so that each child is moved only once.
void CIndexBuilder::Close(size_t depth, const XmlNode& end_tag) {
    for (size_t inner = depth + 1; inner < open_.size(); ++inner) {
        MarkNotEnded(open_[inner].element, open_[inner].start_tag);
        index_.LiftChildren(open_[inner].element);
    }
    ElementEntry& entry = index_[open_[depth].element];
    entry.length = static_cast<uint32_t>(end_tag.end() - entry.start);
    entry.set_tag_lengths(open_[depth].start_tag, end_tag.length);
    open_.resize(depth);
}

void CIndexBuilder::MarkNotEnded(uint32_t element, size_t length) {
    ElementEntry& entry = index_[element];
    entry.length = static_cast<uint32_t>(length);
    entry.level_flags |= ElementEntry::kNotEnded;
}

// Elements still open at the end of the text run to its end and keep their children, so that
// a file cut short still answers lookups for what it holds.
void CIndexBuilder::EndOpenElements() {
    if (!open_.empty()) {
        const Open& inner = open_.back();
        NoteProblem(platform::format(u"Element '%s' at offset %d not ended", inner.name,
                                     index_[inner.element].start));
    }
    for (const Open& open : open_) {
        MarkNotEnded(open.element, text_.size() - index_[open.element].start);
    }
    open_.clear();
}

void CIndexBuilder::CheckRoot() {
    const uint32_t root = index_[0].first_child;
    if (text_.empty()) {
        NoteProblem(u"Empty document");
    } else if (root == 0) {
        NoteProblem(u"No root element");
    } else if (index_[root].next != 0) {
        NoteProblem(u"Root element has sibling");
    }
}

void CIndexBuilder::NoteProblem(std::u16string text) {
    if (problem_.empty()) {
        problem_ = std::move(text);
    }
}
