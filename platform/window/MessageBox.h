#pragma once

#include <string_view>

namespace platform {

class Window;

// A plain modal message box: the text over an OK button, closed by the button, Enter, Escape
// or a close request. The system shows it for the one text "error".
void message_box(Window* owner, std::u16string_view text, std::u16string_view title = u"");

} // namespace platform
