#pragma once

#include <string_view>

// Pictures a user can give a launch key: a terminal, a web browser, a game, music, a chat and
// files, each a coloured tile the size of a function picture, as PNG files in the folder.
namespace skingen {

bool WriteProgramIcons(std::u16string_view folder);

} // namespace skingen
