#pragma once

#include "ui/strings/KeyLayout.h"
#include "ui/xml/XmlDocument.h"

#include <cstdint>
#include <string>
#include <string_view>

// One module's language strings: the document of the strings file that lies beside the program
// or plug-in, and the language code of the installation. Each module (the agent, the hub, the
// plug-in) keeps its own, so that a plug-in inside the hub reads its own file.
class LanguageStrings {
public:
    CXmlDocument& Document() { return document_; }
    bool IsEmpty() const { return document_.IsEmpty(); }

    // Loads the strings file from folder (the name found without regard to case). A missing or
    // unreadable file leaves the document empty. True when it was read.
    bool Load(std::u16string_view folder, std::u16string_view name = u"Strings.xml");
    // Loads "strings.xml" from folder only while the document is still empty, as skinned
    // buttons do when their window is created.
    void LoadIfEmpty(std::u16string_view folder);

    // The text of `key` in `section`, "" when missing. A lookup moves the document's position.
    std::u16string Lookup(std::u16string_view section, std::u16string_view key);

    // Reads "GLOBAL"/"LANG" and keeps it until the next call.
    void KeepLanguage();
    // The language code kept by KeepLanguage, "" before.
    const std::u16string& Language() const { return language_; }
    // True when the kept language code equals code exactly.
    bool IsLanguage(std::u16string_view code) const { return language_ == code; }
    // The layout of the kept language code.
    KeyLayout Layout() const { return LayoutForLanguage(language_); }

private:
    CXmlDocument document_;
    std::u16string language_;
};

// The font of skinned buttons: the built-in one unless "GLOBAL" says otherwise.
struct ButtonFont {
    static constexpr int32_t kBuiltInHeight = 14;
    static constexpr int32_t kBuiltInWeight = 500;
    // Heights above this are taken for a damaged file and keep the built-in height.
    static constexpr int32_t kTallestHeight = 200;

    std::u16string face;
    int32_t height = kBuiltInHeight;
    int32_t weight = kBuiltInWeight;
};

// A "FONT" text that is not empty replaces the face name; a "SIZE" text that is not empty
// replaces the height by its leading digits (0, the platform's default, when it has none). A
// height that is negative or taller than ButtonFont::kTallestHeight keeps the current one.
void ApplyStringsFont(CXmlDocument& strings, ButtonFont& font);
