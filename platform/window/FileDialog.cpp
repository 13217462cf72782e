/*
 * Open and save dialogs share run(), which records the options, then takes each answer from the
 * test queue or from the user. It adds the default extension to the answer. An open dialog that
 * needs an existing file keeps asking until a file exists or the answer is a cancel. The queue and
 * the last options live in one function-local state object that both dialog kinds and the test
 * hooks share.
 */
#include "platform/window/FileDialog.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/window/PlainFileDialog.h"
#include "platform/window/ZenityChooser.h"

#include <deque>

namespace platform {
namespace {

struct DialogState {
    std::deque<std::optional<std::u16string>> answers;
    FileDialogOptions last;
};

// Created on first use, so tests may push answers before any dialog runs.
DialogState& state() {
    static DialogState dialogs;
    return dialogs;
}

std::optional<std::u16string> next_scripted() {
    if (state().answers.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(state().answers.front());
    state().answers.pop_front();
    return answer;
}

// When choose_with_zenity yields no value, the platform's plain dialog asks instead.
std::optional<std::u16string> ask_user(const FileDialogOptions& options, bool save) {
    if (auto chosen = choose_with_zenity(options, save)) {
        return *chosen;
    }
    return PlainFileDialog::run(options, save);
}

std::optional<std::u16string> run(const FileDialogOptions& options, bool save) {
    state().last = options;
    // Once a dialog is scripted it stays so: an exhausted queue cancels instead of waiting for
    // a user who is not there.
    const bool scripted = !state().answers.empty();
    for (;;) {
        const auto chosen = scripted ? next_scripted() : ask_user(options, save);
        if (!chosen) {
            return std::nullopt;
        }
        auto path = file_dialog::with_default_extension(*chosen, options.default_extension);
        // A save, an open without must_exist, or an existing file ends the loop; otherwise the
        // next answer is taken.
        if (save || !options.must_exist || path::file_exists(path)) {
            return path;
        }
    }
}

} // namespace

std::optional<std::u16string> open_file_dialog(const FileDialogOptions& options) {
    return run(options, false);
}

std::optional<std::u16string> save_file_dialog(const FileDialogOptions& options) {
    return run(options, true);
}

namespace file_dialog {

void push_scripted_answer(std::optional<std::u16string> answer) {
    state().answers.push_back(std::move(answer));
}

const FileDialogOptions& last_options() {
    return state().last;
}

std::u16string with_default_extension(std::u16string_view path, std::u16string_view extension) {
    std::u16string result(path);
    // Example: "report" with "txt" or ".txt" gives "report.txt"; "a.doc" and an empty path stay as
    // they are.
    if (!extension.empty() && !path.empty() && path::extension_of(path).empty()) {
        result += extension.front() == u'.' ? u"" : u".";
        result += extension;
    }
    return result;
}

bool matches_pattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern == u"*" || pattern == u"*.*") {
        return true;
    }
    // "*.mac" matches any name ending in ".mac" in any ASCII case; a pattern without a leading
    // star must equal the whole name.
    if (pattern.starts_with(u"*")) {
        return ends_with_no_case(name, pattern.substr(1));
    }
    return equals_no_case(name, pattern);
}

} // namespace file_dialog

} // namespace platform
