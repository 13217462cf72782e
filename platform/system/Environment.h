#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Expansion of %NAME% references in paths the system stores ("%ProgramFiles%\Game\game.exe").
namespace platform::environment {

using Lookup = std::function<std::optional<std::u16string>(std::u16string_view name)>;

// Replaces each %NAME% whose name the lookup knows by its value. Pairs of '%' are taken from
// the left; an unknown name, "%%" and a lone '%' stay as they are.
std::u16string expand(std::u16string_view text, const Lookup& lookup);
// The same with the process environment; a name is looked up exactly, then ignoring ASCII case.
std::u16string expand(std::u16string_view text);

} // namespace platform::environment
