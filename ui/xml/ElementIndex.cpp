/*
 * Keeps the element tree as links between numbered entries. AddChild appends in document order,
 * and LiftChildren moves an element's children out to follow it. Both keep one rule: a parent's
 * first child carries kFirstChild, its prev names the last child, and next chains end at 0.
 */
#include "ui/xml/ElementIndex.h"

#include <algorithm>
#include <limits>

void ElementEntry::set_tag_lengths(size_t start_tag, size_t end_tag) {
    // Example: a start tag of 5,000,000 characters is stored as 4,194,303, and an end tag over
    // 1,023 is stored as 1,023.
    const auto start_bits = static_cast<uint32_t>(std::min<size_t>(start_tag, kMaxStartTag));
    const auto end_bits = static_cast<uint32_t>(std::min<size_t>(end_tag, kMaxEndTag));
    tag_lengths = start_bits | end_bits << kStartTagBits;
}

void CElementIndex::Reset(size_t expected) {
    pages_.clear();
    pages_.reserve(expected / kPageSize + 1);
    count_ = 0;
    AddChild(0, 0);
}

void CElementIndex::Clear() {
    pages_.clear();
    count_ = 0;
}

uint32_t CElementIndex::AddChild(uint32_t parent, uint32_t level) {
    if (count_ == std::numeric_limits<uint32_t>::max()) {
        return 0;
    }
    if ((count_ & (kPageSize - 1)) == 0) {
        // Left uninitialised: pages are large and each entry is written when it is added.
        pages_.push_back(std::make_unique_for_overwrite<ElementEntry[]>(kPageSize));
    }
    const uint32_t number = count_++;
    ElementEntry& entry = (*this)[number];
    entry = ElementEntry{};
    entry.parent = parent;
    entry.level_flags = level & ElementEntry::kLevelMask;
    // Entry 0, the document, gets no sibling links.
    if (number == 0) {
        return 0;
    }
    ElementEntry& owner = (*this)[parent];
    if (owner.first_child == 0) {
        owner.first_child = number;
        entry.prev = number;
        entry.level_flags |= ElementEntry::kFirstChild;
    } else {
        // Example: with children 3 and 5, 3.prev is 5; adding 8 sets 5.next to 8, 8.prev to 5 and
        // 3.prev to 8.
        ElementEntry& first = (*this)[owner.first_child];
        (*this)[first.prev].next = number;
        entry.prev = first.prev;
        first.prev = number;
    }
    return number;
}

void CElementIndex::LiftChildren(uint32_t element) {
    ElementEntry& lifted = (*this)[element];
    const uint32_t first = lifted.first_child;
    if (first == 0) {
        return;
    }
    const uint32_t last = (*this)[first].prev;
    for (uint32_t child = first; child != 0; child = (*this)[child].next) {
        (*this)[child].parent = lifted.parent;
    }
    ElementEntry& first_entry = (*this)[first];
    first_entry.level_flags &= ~ElementEntry::kFirstChild;
    first_entry.prev = element;
    lifted.next = first;
    lifted.first_child = 0;
    (*this)[(*this)[lifted.parent].first_child].prev = last;
}
