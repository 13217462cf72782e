/*
 * Runs a modal file chooser built from a folder label, a list box, a name field, a status label
 * and two buttons. make() lays out the controls and opens the starting folder. open_folder()
 * normalizes the path and refills the list, where item data 1 marks folder rows and 0 marks file
 * rows. List clicks go to on_entry(); OK and Enter go to accept(); Cancel, Escape and the close
 * box end the dialog. accept() is the only place that sets the result, which run() reads once the
 * modal loop returns.
 */
#include "platform/window/PlainFileDialog.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/ModalDialog.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

// Control ids; the window procedure reads them from the low word of a command message.
enum Id { kOk = 1, kCancel = 2, kEntries = 10, kName = 11 };
constexpr char16_t kParent[] = u"../";

std::u16string home_folder() {
    const char* home = getenv("HOME");
    return home ? path::from_native(home) : u"/";
}

// Sub-folders (with a trailing "/") first, then files, each sorted.
void list_folder(const std::u16string& folder, std::vector<std::u16string>& folders,
                 std::vector<std::u16string>& files) {
    // With the error-code overloads an unreadable folder does not throw: the iteration yields
    // nothing from it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path::native(folder), error)) {
        const std::u16string name = path::from_native(entry.path().filename().string());
        // Names beginning with a dot are hidden.
        if (name.starts_with(u".")) {
            continue;
        }
        (entry.is_directory(error) ? folders : files).push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
}

} // namespace

// Returns nothing when the window cannot be made or the dialog is cancelled, since only accept()
// sets the result.
std::optional<std::u16string> PlainFileDialog::run(const FileDialogOptions& options, bool save) {
    PlainFileDialog dialog(options, save);
    if (!dialog.make()) {
        return std::nullopt;
    }
    run_modal_dialog(dialog, options.owner);
    return dialog.result();
}

PlainFileDialog::PlainFileDialog(const FileDialogOptions& options, bool save)
    : options_(options), save_(save) {}

bool PlainFileDialog::make() {
    const std::u16string title =
        options_.title.empty() ? (save_ ? u"Save" : u"Open") : options_.title;
    if (!create(nullptr, title, Rect::from_xywh(0, 0, 380, 320))) {
        return false;
    }
    where_.make(this, u"", Rect::from_xywh(10, 8, 360, 20));
    entries_.make(this, kEntries, Rect::from_xywh(10, 32, 360, 198));
    name_.make(this, kName, Rect::from_xywh(10, 238, 360, 22));
    status_.make(this, u"", Rect::from_xywh(10, 264, 360, 18));
    ok_.make(this, kOk, save_ ? u"Save" : u"Open", Rect::from_xywh(200, 288, 80, 24));
    cancel_.make(this, kCancel, u"Cancel", Rect::from_xywh(290, 288, 80, 24));
    name_.set_text(options_.file_name);
    // Falls back to HOME, or to the root when HOME is unset, if no starting folder is given or it
    // does not exist.
    open_folder(options_.folder.empty() || !path::folder_exists(options_.folder) ? home_folder()
                                                                                 : options_.folder);
    input::set_focus(&name_);
    return true;
}

void PlainFileDialog::open_folder(std::u16string_view folder) {
    // Relative names resolve against the current folder, which is how the "../" row works. From
    // "/home/a" it becomes "/home/a/../", which normalizes lexically to "/home/", and the trailing
    // slash is then dropped to give "/home". The root keeps its single slash.
    std::filesystem::path path(path::native(full_path(folder)));
    folder_ = path::from_native(path.lexically_normal().string());
    if (folder_.size() > 1 && folder_.ends_with(u"/")) {
        folder_.pop_back();
    }
    where_.set_title(folder_);
    fill_entries();
}

bool PlainFileDialog::admitted(std::u16string_view name) const {
    if (options_.filters.empty()) {
        return true;
    }
    for (const FileFilter& filter : options_.filters) {
        for (const std::u16string& pattern : filter.patterns) {
            if (file_dialog::matches_pattern(name, pattern)) {
                return true;
            }
        }
    }
    return false;
}

void PlainFileDialog::fill_entries() {
    entries_.clear();
    std::vector<std::u16string> folders, files;
    list_folder(folder_, folders, files);
    // The root has no parent row. Folder rows, "../" included, carry data 1, so they are opened
    // rather than copied into the name field.
    if (folder_ != u"/") {
        entries_.add_item(kParent, 1);
    }
    for (const std::u16string& name : folders) {
        entries_.add_item(name + u"/", 1);
    }
    for (const std::u16string& name : files) {
        if (admitted(name)) {
            entries_.add_item(name, 0);
        }
    }
}

std::u16string PlainFileDialog::full_path(std::u16string_view name) const {
    if (name.starts_with(u"/")) {
        return std::u16string(name);
    }
    return path::join(path::with_separator(folder_), name);
}

void PlainFileDialog::on_entry(bool double_click) {
    const int index = entries_.selection();
    const std::u16string name = entries_.item_text(index);
    const bool is_folder = entries_.item_data(index) == 1;
    // A single click on a folder does nothing. A file is copied into the name field, and a double
    // click also accepts it.
    if (is_folder && double_click) {
        open_folder(name);
    } else if (!is_folder) {
        name_.set_text(name);
        if (double_click) {
            accept();
        }
    }
}

void PlainFileDialog::accept() {
    const std::u16string typed(trim_blanks(name_.text()));
    // Blank input is ignored.
    if (typed.empty()) {
        return;
    }
    const std::u16string path = full_path(typed);
    // A typed folder name, absolute or relative, opens that folder and clears the field instead of
    // choosing anything.
    if (path::folder_exists(path)) {
        open_folder(path);
        name_.set_text(u"");
        return;
    }
    // The existence checks below use the name after the default extension is applied.
    const std::u16string chosen =
        file_dialog::with_default_extension(path, options_.default_extension);
    const bool exists = path::file_exists(chosen);
    if (!save_ && options_.must_exist && !exists) {
        status_.set_title(u"The file does not exist.");
        return;
    }
    // confirmed_ holds the last path warned about. A second Save on the same name replaces the
    // file, while any other name asks again.
    if (save_ && options_.ask_before_overwrite && exists && confirmed_ != chosen) {
        confirmed_ = chosen;
        status_.set_title(u"The file exists. Press Save again to replace it.");
        return;
    }
    result_ = chosen;
    end_modal(kOk);
}

void PlainFileDialog::paint(Canvas& canvas) {
    canvas.frame(client_rect(), look::kEdge);
}

bool PlainFileDialog::pre_translate_message(const Message& message) {
    // Runs before the focused control sees the key, so Enter in the name field accepts and Escape
    // cancels.
    if (message.message != msg::key_down) {
        return false;
    }
    if (message.wparam == vk::enter) {
        accept();
        return true;
    }
    if (message.wparam == vk::escape) {
        end_modal(kCancel);
        return true;
    }
    return false;
}

LResult PlainFileDialog::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    if (message == msg::close) {
        end_modal(kCancel);
        return 0;
    }
    if (message != msg::command) {
        return Window::window_proc(message, wparam, lparam);
    }
    // The low word is the control id and the high word the notification code; the cast turns the
    // signed word back into an unsigned 16-bit code.
    const int id = low_word(wparam);
    const uint16_t code = static_cast<uint16_t>(high_word(wparam));
    if (id == kOk) {
        accept();
    } else if (id == kCancel) {
        end_modal(kCancel);
    } else if (id == kEntries) {
        on_entry(code == notify::double_clicked);
    }
    return 0;
}

} // namespace platform
