#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// One entry of a file dialog's type list: "Macro files" with the patterns "*.mac".
struct FileFilter {
    std::u16string name;
    std::vector<std::u16string> patterns;
};

struct FileDialogOptions {
    std::u16string title;
    std::vector<FileFilter> filters;
    // Where the dialog starts, and the file name it proposes.
    std::u16string folder;
    std::u16string file_name;
    // Added (without its dot) to a chosen name that has no extension.
    std::u16string default_extension;
    // Open dialogs: only an existing file is accepted. Save dialogs: choosing an existing file
    // asks before it is replaced.
    bool must_exist = true;
    bool ask_before_overwrite = true;
    Window* owner = nullptr;
};

// The common file dialogs: zenity's file chooser when it is installed, else the platform's own
// plain dialog. Answers the chosen path, or nullopt when the user cancelled.
std::optional<std::u16string> open_file_dialog(const FileDialogOptions& options);
std::optional<std::u16string> save_file_dialog(const FileDialogOptions& options);

namespace file_dialog {

// Tests answer file dialogs through a queue: while it holds answers, each dialog takes the next
// one (nullopt: cancelled) instead of asking the user. A scripted answer counts as the user's
// final choice: the default extension is added, and an open dialog refuses a missing file
// (and takes the next answer, or cancels when none is left).
void push_scripted_answer(std::optional<std::u16string> answer);
// The options of the last dialog shown or answered, for tests.
const FileDialogOptions& last_options();

// The chosen name with the default extension added when it has none.
std::u16string with_default_extension(std::u16string_view path, std::u16string_view extension);
// Whether a name matches a pattern such as "*.mac" or "*" (ASCII case ignored).
bool matches_pattern(std::u16string_view name, std::u16string_view pattern);

} // namespace file_dialog

} // namespace platform
