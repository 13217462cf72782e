#include "platform/desktop/TextLines.h"

namespace platform::desktop {

std::vector<std::string_view> complete_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Each line feed found ends one line and is dropped with it; e.g. "a\nb\nc" gives "a" and "b",
    // never "c".
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace platform::desktop
