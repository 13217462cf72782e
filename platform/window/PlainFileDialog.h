#pragma once

#include "platform/window/Button.h"
#include "platform/window/EditField.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Label.h"
#include "platform/window/ListBox.h"

namespace platform {

// The platform's own file dialog, for systems without zenity: the current folder, a list of
// its sub-folders and of the files the filter admits, a name field and OK and Cancel. A
// double click opens a folder or takes a file; OK takes the name typed (a folder name opens
// that folder). An open dialog that must find its file says so when it is missing; a save
// dialog asks before replacing a file by wanting OK a second time.
class PlainFileDialog : public Window {
public:
    static std::optional<std::u16string> run(const FileDialogOptions& options, bool save);

    PlainFileDialog(const FileDialogOptions& options, bool save);
    bool make();
    // Opens a folder (absolute, or relative to the current one).
    void open_folder(std::u16string_view folder);
    const std::u16string& folder() const { return folder_; }
    EditField& name_field() { return name_; }
    ListBox& entries() { return entries_; }
    const std::u16string& status() const { return status_.title(); }
    // What OK does with the typed name.
    void accept();
    const std::optional<std::u16string>& result() const { return result_; }

    void paint(Canvas& canvas) override;
    bool pre_translate_message(const Message& message) override;
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    void fill_entries();
    bool admitted(std::u16string_view name) const;
    void on_entry(bool double_click);
    std::u16string full_path(std::u16string_view name) const;

    FileDialogOptions options_;
    bool save_;
    std::u16string folder_;
    std::u16string confirmed_;
    std::optional<std::u16string> result_;
    Label where_;
    ListBox entries_;
    EditField name_;
    Label status_;
    Button ok_;
    Button cancel_;
};

} // namespace platform
