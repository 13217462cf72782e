/*
 * Keeps one strings document and one language code for the whole process, each a function-local
 * static built on first use. LoadStrings or LoadStringsIfEmpty fills the document, and
 * LookupString and KeepLanguage read it, so KeepLanguage before any load keeps "". IsLanguage and
 * CurrentKeyLayout read only the kept copy and do not see a later load until KeepLanguage runs
 * again.
 */
#include "ui/strings/Strings.h"

#include "platform/base/Text.h"
#include "ui/xml/DescriptionFile.h"

namespace {

constexpr std::u16string_view kGlobal = u"GLOBAL";

std::u16string& kept_language() {
    static std::u16string language;
    return language;
}

} // namespace

CXmlDocument& StringsDocument() {
    static CXmlDocument document;
    return document;
}

bool LoadStrings(std::u16string_view folder, std::u16string_view name) {
    return LoadDescriptionFile(StringsDocument(), folder, name);
}

void LoadStringsIfEmpty(std::u16string_view folder) {
    if (StringsDocument().IsEmpty()) {
        LoadStrings(folder, u"strings.xml");
    }
}

std::u16string LookupString(std::u16string_view section, std::u16string_view key) {
    return LookupText(StringsDocument(), section, key);
}

void KeepLanguage() {
    kept_language() = LookupString(kGlobal, u"LANG");
}

const std::u16string& KeptLanguage() {
    return kept_language();
}

bool IsLanguage(std::u16string_view code) {
    return kept_language() == code;
}

KeyLayout CurrentKeyLayout() {
    return LayoutForLanguage(kept_language());
}

void ApplyStringsFont(CXmlDocument& strings, ButtonFont& font) {
    if (std::u16string face = LookupText(strings, kGlobal, u"FONT"); !face.empty()) {
        font.face = std::move(face);
    }
    // Empty texts are skipped, so a file without FONT or SIZE keeps the built-in face and height.
    if (const std::u16string size = LookupText(strings, kGlobal, u"SIZE"); !size.empty()) {
        font.height = platform::leading_int(size);
    }
}
