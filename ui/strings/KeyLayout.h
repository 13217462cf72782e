#pragma once

#include <cstdint>
#include <string_view>

// The keyboard layouts of the installation's languages: the layout tables from key index to
// matrix position and the key-name layouts both come in these five.
enum class KeyLayout : uint8_t {
    us, // the default, for any other language code or none
    uk, // shared by "UK", "SP" and "GE"
    kr,
    jp,
    pr,
};

// The layout of a language code, compared exactly ("uk" is not "UK").
KeyLayout LayoutForLanguage(std::u16string_view code);
