#pragma once

#include "ui/xml/ElementIndex.h"
#include "ui/xml/NodeScanner.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Builds the element index of a text in one pass over its nodes, repairing elements that are
// closed out of order or never closed.
class CIndexBuilder {
public:
    CIndexBuilder(std::u16string_view text, CElementIndex& index, bool ignore_case);

    // Fills the index. True when the text is well-formed: one root element, nothing repaired.
    bool Build();
    // The first problem met, "" when none.
    const std::u16string& Problem() const { return problem_; }

private:
    struct Open {
        uint32_t element;
        size_t start_tag; // kept whole: the entry's field saturates
    };

    void OnStartTag(const xml::XmlNode& node);
    void OnEndTag(const xml::XmlNode& node);
    bool HasName(const Open& open, const xml::XmlNode& end_tag) const;
    bool IsOpen(std::u16string_view name);
    size_t DepthOf(const xml::XmlNode& end_tag) const;
    std::u16string NameKey(std::u16string_view name) const;
    void Push(const Open& open);
    void PopTo(size_t depth);
    std::u16string_view NameOf(const Open& open) const;
    void Close(size_t depth, const xml::XmlNode& end_tag);
    void MarkNotEnded(uint32_t element, size_t length);
    void EndOpenElements();
    void CheckRoot();
    void NoteProblem(std::u16string text);

    std::u16string_view text_;
    CElementIndex& index_;
    bool ignore_case_;
    std::vector<Open> open_;
    bool counting_names_ = false;
    std::unordered_map<std::u16string, size_t> open_names_;
    std::u16string problem_;
};
