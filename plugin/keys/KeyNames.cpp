/*
 * Turns virtual keys and device key codes into the names the key dialogs show. Each lookup first
 * asks the KEYTABLE section of the description file for an item built from the key's code. Keys of
 * the named set keep that text, or fall back to "VK:" and the code. Other keys prefer the
 * character the active layout gives. The parsed file is kept in document_ and is dropped when the
 * folder changes, so the next lookup reads it again.
 */
#include "plugin/keys/KeyNames.h"

#include "platform/base/Format.h"
#include "platform/inputhook/KeyboardMap.h"
#include "plugin/keys/KeyTable.h"
#include "ui/xml/DescriptionFile.h"

namespace {

constexpr std::u16string_view kMouseNames[] = {u"L-Button", u"R-Button", u"M-Button"};
constexpr uint32_t kFirstMouseCode = 0xB7;

bool InRange(uint32_t value, uint32_t first, uint32_t last) {
    return value >= first && value <= last;
}

} // namespace

// Only a different folder discards the parsed document; setting the same folder again keeps it, so
// nothing is reread.
void KeyNames::SetFolder(std::u16string folder) {
    if (folder != folder_) {
        folder_ = std::move(folder);
        document_ = CXmlDocument();
    }
}

bool KeyNames::IsNamedKey(uint32_t vk) {
    constexpr uint32_t kSingles[] = {0x08, 0x09, 0x0C, 0x0D, 0x1B, 0x1D, 0x90,  0x91,  0xBB, 0xBD,
                                     0xBF, 0xC0, 0xDB, 0xDD, 0xDE, 0xFF, 0x201, 0x204, 0x207};
    for (const uint32_t single : kSingles) {
        if (vk == single) {
            return true;
        }
    }
    // A key that is not one of the single codes is named only when it falls in one of these
    // inclusive ranges; for example 0x15 matches neither and is not named.
    return InRange(vk, 0x10, 0x14) || InRange(vk, 0x20, 0x2F) || InRange(vk, 0x5B, 0x5D) ||
           InRange(vk, 0x60, 0x7B) || InRange(vk, 0xA0, 0xB7);
}

std::u16string KeyNames::ItemOf(uint32_t virtual_key) {
    // %02x pads to at least two lower-case digits: 0x9 gives "CODE_09" and 0x201 gives "CODE_201".
    return platform::format(u"CODE_%02x", virtual_key);
}

std::u16string KeyNames::FileText(uint32_t virtual_key) {
    // The file is parsed on the first lookup, and parsing is tried again on each later lookup
    // while the document stays empty; with no folder nothing is read and the lookup uses the empty
    // document.
    if (document_.IsEmpty() && !folder_.empty()) {
        LoadDescriptionFile(document_, folder_, kKeyTableFile);
    }
    return LookupText(document_, kKeyTableSection, ItemOf(virtual_key));
}

std::u16string KeyNames::Name(uint32_t virtual_key, const platform::KeyboardMap& layout) {
    std::u16string text = FileText(virtual_key);
    // Named keys never consult the layout: a named key with no file entry, such as 0x0D, comes out
    // as "VK:d".
    if (IsNamedKey(virtual_key)) {
        return text.empty() ? platform::format(u"VK:%x", virtual_key) : text;
    }
    if (text.empty()) {
        text = platform::format(u"%x", virtual_key);
    }
    // A file text containing "VK:" is final for any key, so the table can override the layout's
    // character.
    if (text.find(u"VK:") != std::u16string::npos) {
        return text;
    }
    // A character of 0 means the layout types nothing for this key, and the file text or hex code
    // is kept.
    const char16_t character = layout.caps_character(virtual_key);
    if (character == u'&') {
        return u"&&";
    }
    return character != 0 ? std::u16string(1, character) : text;
}

std::u16string KeyNames::DeviceCodeName(uint32_t device_code, const platform::KeyboardMap& layout) {
    // Codes 0xB7 to 0xB9 index kMouseNames in order, so 0xB8 gives "R-Button"; every other code
    // goes through the key table to a virtual key and is named like one.
    if (InRange(device_code, kFirstMouseCode, kFirstMouseCode + 2)) {
        return std::u16string(kMouseNames[device_code - kFirstMouseCode]);
    }
    return Name(DeviceCodeToVirtualKey(device_code, layout), layout);
}
