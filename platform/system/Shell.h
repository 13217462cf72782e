#pragma once

#include <optional>
#include <string>
#include <string_view>

// Starting programs and opening documents. Programs start detached: they outlive the caller,
// are not its children, inherit none of its locks and get no arguments; the working folder is
// the caller's.
namespace platform::shell {

// Starts the executable file at path. A path ending in ".exe" that does not exist starts the
// same path without that ending. False when nothing could be started.
bool start_program(std::u16string_view path);
// Hands a document or web address to the desktop's opener (xdg-open).
bool open_document(std::u16string_view target);
// The "open" verb: a .desktop shortcut starts its program, an executable file starts, anything
// else is opened as a document.
bool open(std::u16string_view target);
// The program a .desktop shortcut starts, with a bare program name found on $PATH; nothing when
// the file is not a readable shortcut.
std::optional<std::u16string> resolve_shortcut(std::u16string_view path);

} // namespace platform::shell
