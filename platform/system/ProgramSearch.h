#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Finding a program of a set installed together whose programs live in folders side by side
// (<top>/<folder>/<program>), the way a build's stage and every install lay them out.
namespace platform::shell {

// The executable file `name`: in each anchor folder itself, then in each of the named sibling
// folders of each anchor (<anchor>/../<sibling>/<name>), anchors in order, then on $PATH. An
// empty anchor is skipped. Nothing when no such file exists.
std::optional<std::u16string> find_program(std::u16string_view name,
                                           std::span<const std::u16string> anchors,
                                           std::span<const std::u16string_view> siblings);

} // namespace platform::shell
