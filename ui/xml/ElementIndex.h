#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One indexed element. Numbers of other entries are links; 0 means none.
struct ElementEntry {
    static constexpr uint32_t kStartTagBits = 22;
    static constexpr uint32_t kMaxStartTag = (1u << kStartTagBits) - 1;
    static constexpr uint32_t kMaxEndTag = (1u << (32 - kStartTagBits)) - 1;
    static constexpr uint32_t kLevelMask = 0xFFFF;
    static constexpr uint32_t kFirstChild = 0x10000; // first child of its parent
    static constexpr uint32_t kNotEnded = 0x20000;   // never properly closed

    uint32_t start;       // offset of the start tag in the text
    uint32_t length;      // start tag to the end of the end tag
    uint32_t tag_lengths; // start-tag length (low 22 bits) and end-tag length (high 10 bits)
    uint32_t level_flags; // nesting level when the start tag was read (low 16 bits) and flags
    uint32_t parent;
    uint32_t first_child;
    uint32_t next;
    uint32_t prev; // of a first child: the last child of the same parent

    // Tag lengths that do not fit their bits are stored saturated; the reader measures such a
    // tag again from the text.
    void set_tag_lengths(size_t start_tag, size_t end_tag);
    uint32_t start_tag_field() const { return tag_lengths & kMaxStartTag; }
    uint32_t end_tag_field() const { return tag_lengths >> kStartTagBits; }
    bool not_ended() const { return (level_flags & kNotEnded) != 0; }
};

// The element index: entry 0 stands for the document (its length and, as first child, the root
// element). Entries live in pages of 65,536, so an element number is a page (high 16 bits) and a
// slot (low 16 bits), and growth never moves an entry.
class CElementIndex {
public:
    static constexpr uint32_t kPageBits = 16;
    static constexpr uint32_t kPageSize = 1u << kPageBits;

    // Empties the index, keeping room for about `expected` elements, and clears entry 0.
    void Reset(size_t expected);
    // Empties the index without even entry 0, as for a document not yet parsed.
    void Clear();
    uint32_t Count() const { return count_; }

    ElementEntry& operator[](uint32_t number) {
        return pages_[number >> kPageBits][number & (kPageSize - 1)];
    }
    const ElementEntry& operator[](uint32_t number) const {
        return pages_[number >> kPageBits][number & (kPageSize - 1)];
    }

    // Appends a new element as the last child of parent (0 = the document) and returns its
    // number, or 0 when the index is full.
    uint32_t AddChild(uint32_t parent, uint32_t level);
    // Moves the children of element up to follow it, in order, as siblings. The element must be
    // the last child of its parent, as an element still open always is.
    void LiftChildren(uint32_t element);

private:
    std::vector<std::unique_ptr<ElementEntry[]>> pages_;
    uint32_t count_ = 0;
};
