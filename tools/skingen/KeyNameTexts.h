#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The English names of the keys whose names the plug-in reads from "table.xml", by virtual key.
namespace skingen {

struct KeyNameText {
    uint32_t virtual_key;
    std::u16string_view name;
};

std::span<const KeyNameText> KeyNameTexts();

} // namespace skingen
