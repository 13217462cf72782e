#pragma once

#include "ui/xml/XmlDocument.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class KeyboardMap;
}

// The names the user sees for keys. Keys of the named set (control, navigation, keypad,
// function, modifier, browser and media keys, a few punctuation keys and the mouse buttons)
// take their text from "table.xml" beside the plug-in, "VK:<hex>" when it has none; every other
// key shows the character it types in the active layout with only Caps Lock on (so letters are
// capitals), or the file's text or its hexadecimal code when it types none. The file is read the
// first time a name is needed, and again while it is still missing.
class KeyNames {
public:
    explicit KeyNames(std::u16string folder = {}) : folder_(std::move(folder)) {}
    // The plug-in's folder; a new folder is read at the next name.
    void SetFolder(std::u16string folder);

    // The name of a virtual key; "&" comes out as "&&", which captions show as one ampersand.
    std::u16string Name(uint32_t virtual_key, const platform::KeyboardMap& layout);
    // The name of a device key code: the mouse buttons' names for 0xB7 … 0xB9, else the name of
    // its virtual key in the layout.
    std::u16string DeviceCodeName(uint32_t device_code, const platform::KeyboardMap& layout);

    // Whether the virtual key's name always comes from the file.
    static bool IsNamedKey(uint32_t virtual_key);
    // The item of "KEYTABLE" that names the virtual key: "CODE_" and at least two lower-case
    // hexadecimal digits.
    static std::u16string ItemOf(uint32_t virtual_key);

private:
    std::u16string FileText(uint32_t virtual_key);

    std::u16string folder_;
    CXmlDocument document_;
};

inline constexpr std::u16string_view kKeyTableFile = u"table.xml";
inline constexpr std::u16string_view kKeyTableSection = u"KEYTABLE";
