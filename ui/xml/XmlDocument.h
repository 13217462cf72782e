#pragma once

#include "ui/xml/ElementIndex.h"

#include <cstdint>
#include <string>
#include <string_view>

// A description file held as UTF-16 text with an index of its elements, read by position: a
// parent, a current element and a child. Loading never throws and never shows anything; a
// missing file or bad markup leaves a document whose lookups return what could be indexed.
class CXmlDocument {
public:
    // Reads and decodes the file into the text and fills the load report. flags (the
    // xml::kFlag... bits) go in and come out with the encoding found. False when the file cannot
    // be opened or read; the text is then empty. The index is emptied until ParseText.
    bool LoadFile(std::u16string_view path, uint32_t& flags);
    // Builds the element index of the text and resets the position. True when the text is
    // well-formed: one root element, nothing repaired. The first problem joins the load report.
    bool ParseText();

    // Replaces the text, as LoadFile would with a file's content.
    void SetText(std::u16string text);
    const std::u16string& GetText() const { return text_; }
    const std::u16string& GetReport() const { return report_; }
    uint32_t GetFlags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    bool IsEmpty() const { return text_.empty(); }

    void ResetPosition();
    // Among the children of the parent, the first element after the current one (from the first
    // child when there is none) named `name`; an empty name matches any element.
    bool FindElement(std::u16string_view name = {});
    // Among the children of the current element (taking the first top-level element when there
    // is none), the first after the child named `name`.
    bool FindChildElement(std::u16string_view name = {});
    // The current element becomes the parent and its child the current element.
    void EnterElement();
    // The text of the child element: "" when it has child elements or is empty.
    std::u16string GetChildText() const;

private:
    uint32_t FindAmong(uint32_t parent, uint32_t after, std::u16string_view name) const;
    std::u16string_view ElementName(uint32_t element) const;
    size_t StartTagLength(const ElementEntry& entry) const;
    size_t EndTagLength(const ElementEntry& entry) const;
    std::u16string ElementText(uint32_t element) const;

    std::u16string text_;
    std::u16string load_report_;
    std::u16string report_;
    uint32_t flags_ = 0;
    CElementIndex index_;
    uint32_t parent_ = 0;
    uint32_t current_ = 0;
    uint32_t child_ = 0;
};

// The text of the first element `key` inside the first child `section` of the root element; ""
// when either is missing. When the section has no such key, the search goes on one level deeper,
// in the first element named `section` inside it.
std::u16string LookupText(CXmlDocument& document, std::u16string_view section,
                          std::u16string_view key);
