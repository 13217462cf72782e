#include "ui/strings/LanguageStrings.h"

#include "ui/xml/DescriptionFile.h"

#include <optional>

namespace {

constexpr std::u16string_view kGlobal = u"GLOBAL";

// The height a "SIZE" text gives: its leading digits after blanks, or nullopt when the text is
// signed negative or its number is taller than any sane font (counted without wrapping).
std::optional<int32_t> FontHeight(std::u16string_view text) {
    size_t i = text.find_first_not_of(u" \t");
    if (i == std::u16string_view::npos) {
        return 0;
    }
    if (text[i] == u'-' || text[i] == u'+') {
        if (text[i] == u'-') {
            return std::nullopt;
        }
        ++i;
    }
    int32_t height = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        height = height * 10 + (text[i] - u'0');
        if (height > ButtonFont::kTallestHeight) {
            return std::nullopt;
        }
    }
    return height;
}

} // namespace

bool LanguageStrings::Load(std::u16string_view folder, std::u16string_view name) {
    return LoadDescriptionFile(document_, folder, name);
}

void LanguageStrings::LoadIfEmpty(std::u16string_view folder) {
    if (document_.IsEmpty()) {
        Load(folder, u"strings.xml");
    }
}

std::u16string LanguageStrings::Lookup(std::u16string_view section, std::u16string_view key) {
    return LookupText(document_, section, key);
}

void LanguageStrings::KeepLanguage() {
    language_ = Lookup(kGlobal, u"LANG");
}

void ApplyStringsFont(CXmlDocument& strings, ButtonFont& font) {
    if (std::u16string face = LookupText(strings, kGlobal, u"FONT"); !face.empty()) {
        font.face = std::move(face);
    }
    if (const std::u16string size = LookupText(strings, kGlobal, u"SIZE"); !size.empty()) {
        font.height = FontHeight(size).value_or(font.height);
    }
}
