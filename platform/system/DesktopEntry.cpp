#include "platform/system/DesktopEntry.h"

namespace platform::desktop_entry {
namespace {

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word of an Exec value: either "quoted, with \" and \\ escapes" or up to a blank.
std::optional<std::string> first_word(std::string_view value) {
    std::string word;
    if (value.empty() || value[0] != '"') {
        word = value.substr(0, value.find_first_of(" \t"));
        return word.empty() ? std::nullopt : std::optional<std::string>(word);
    }
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"') {
            return word.empty() ? std::nullopt : std::optional<std::string>(word);
        }
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        }
        word += value[i];
    }
    return std::nullopt; // unterminated quote
}

} // namespace

std::optional<std::string> program_of(std::string_view contents) {
    bool in_entry = false;
    while (!contents.empty()) {
        const size_t end = std::min(contents.find('\n'), contents.size());
        const std::string_view line = trim(contents.substr(0, end));
        contents.remove_prefix(std::min(end + 1, contents.size()));
        if (line.starts_with('[')) {
            in_entry = line == "[Desktop Entry]";
        } else if (in_entry && line.starts_with("Exec")) {
            const std::string_view rest = trim(line.substr(4));
            if (rest.starts_with('=')) {
                return first_word(trim(rest.substr(1)));
            }
        }
    }
    return std::nullopt;
}

} // namespace platform::desktop_entry
