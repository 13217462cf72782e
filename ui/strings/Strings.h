#pragma once

#include "ui/strings/KeyLayout.h"
#include "ui/xml/XmlDocument.h"

#include <cstdint>
#include <string>
#include <string_view>

// The program's language strings: one document per process, loaded from the strings file that
// lies beside the program or plug-in, and the language code of the installation.

// The process-wide strings document; empty until loaded.
CXmlDocument& StringsDocument();

// Loads the strings file from folder into the strings document (the name found without regard
// to case). A missing or unreadable file leaves the document empty. True when it was read.
bool LoadStrings(std::u16string_view folder, std::u16string_view name = u"Strings.xml");
// Loads "strings.xml" from folder only while the strings document is still empty, as skinned
// buttons do when their window is created.
void LoadStringsIfEmpty(std::u16string_view folder);

// The text of `key` in `section` of the strings document, "" when missing.
std::u16string LookupString(std::u16string_view section, std::u16string_view key);

// Reads "GLOBAL"/"LANG" from the strings document and keeps it for the rest of the run.
void KeepLanguage();
// The language code kept by KeepLanguage, "" before.
const std::u16string& KeptLanguage();
// True when the kept language code equals code exactly.
bool IsLanguage(std::u16string_view code);
// The layout of the kept language code.
KeyLayout CurrentKeyLayout();

// The font of skinned buttons: the built-in one unless "GLOBAL" says otherwise.
struct ButtonFont {
    static constexpr int32_t kBuiltInHeight = 14;
    static constexpr int32_t kBuiltInWeight = 500;

    std::u16string face;
    int32_t height = kBuiltInHeight;
    int32_t weight = kBuiltInWeight;
};

// A "FONT" text that is not empty replaces the face name; a "SIZE" text that is not empty
// replaces the height by its leading digits (0, the platform's default, when it has none).
void ApplyStringsFont(CXmlDocument& strings, ButtonFont& font);
