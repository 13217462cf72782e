#include "ui/xml/IndexBuilder.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"

#include <cstring>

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
    for (size_t offset = 0; offset < text_.size();) {
        // Character data does not shape the index: skip straight to the next tag.
        if (text_[offset] != u'<') {
            offset = xml::find_markup(text_, offset);
            continue;
        }
        const XmlNode node = xml::scan_node(text_, offset);
        offset = node.end();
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
        Push({element, node.length});
    }
}

void CIndexBuilder::OnEndTag(const XmlNode& node) {
    if (!open_.empty() && HasName(open_.back(), node)) {
        Close(open_.size() - 1, node);
        return;
    }
    const std::u16string_view name = xml::name_token(text_, node.start + 2);
    const size_t depth = IsOpen(name) ? DepthOf(node) : open_.size();
    if (depth == open_.size()) {
        NoteProblem(
            platform::format(u"No start tag for end tag '%s' at offset %d", name, node.start));
        return;
    }
    const Open& inner = open_.back();
    NoteProblem(
        platform::format(u"End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                         name, node.start, NameOf(inner), index_[inner.element].start));
    Close(depth, node);
}

// The depth of the innermost open element the end tag closes, or the number of open elements
// when none. Every element passed over is closed by the end tag, so the walks of all end tags
// together stay within the number of elements.
size_t CIndexBuilder::DepthOf(const XmlNode& end_tag) const {
    for (size_t depth = open_.size(); depth-- > 0;) {
        if (HasName(open_[depth], end_tag)) {
            return depth;
        }
    }
    return open_.size();
}

// Whether an element of that name is open. Well-formed text never asks; from the first time it
// is asked, the names of the open elements are counted, so that stray end tags cost no walk
// over the open elements.
bool CIndexBuilder::IsOpen(std::u16string_view name) {
    if (!counting_names_) {
        counting_names_ = true;
        for (const Open& open : open_) {
            ++open_names_[NameKey(NameOf(open))];
        }
    }
    const auto found = open_names_.find(NameKey(name));
    return found != open_names_.end() && found->second > 0;
}

std::u16string CIndexBuilder::NameKey(std::u16string_view name) const {
    return ignore_case_ ? platform::to_ascii_upper(name) : std::u16string(name);
}

void CIndexBuilder::Push(const Open& open) {
    open_.push_back(open);
    if (counting_names_) {
        ++open_names_[NameKey(NameOf(open))];
    }
}

void CIndexBuilder::PopTo(size_t depth) {
    for (size_t inner = depth; counting_names_ && inner < open_.size(); ++inner) {
        --open_names_[NameKey(NameOf(open_[inner]))];
    }
    open_.resize(depth);
}

// Compares the open element's name with the end tag's. The usual end tag, "</name>", is
// compared in place; anything else takes the two name tokens.
bool CIndexBuilder::HasName(const Open& open, const XmlNode& end_tag) const {
    size_t name = end_tag.start + 2;
    size_t end = end_tag.end() - 1;
    while (name < end && xml::is_blank(text_[name])) {
        ++name;
    }
    while (end > name && xml::is_blank(text_[end - 1])) {
        --end;
    }
    const size_t length = end - name;
    const size_t open_name = index_[open.element].start + 1;
    if (!ignore_case_ && open_name + length < text_.size() &&
        xml::ends_name(text_[open_name + length]) &&
        std::memcmp(&text_[name], &text_[open_name], length * sizeof(char16_t)) == 0) {
        return true;
    }
    return xml::names_equal(NameOf(open), xml::name_token(text_, name), ignore_case_);
}

std::u16string_view CIndexBuilder::NameOf(const Open& open) const {
    return xml::name_token(text_, index_[open.element].start + 1);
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
    PopTo(depth);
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
        NoteProblem(platform::format(u"Element '%s' at offset %d not ended", NameOf(inner),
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
