#pragma once

#include "ui/controls/BitmapBtnEx.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SkinPictures.h"

#include <string>
#include <string_view>

// The dialog in which the user gives a key a program to start: a program (an executable file or
// a desktop shortcut) and, if wanted, a picture for the key page. It always opens empty and
// writes nothing; the key page takes the two paths after OK. OK is refused (and shown disabled)
// while no program is chosen. A choice the settings files cannot hold whole (a path with a line
// break) is refused with the "name cannot be used" warning, a picture that does not load with
// the "file cannot be read" one.
class CLuanchProgram : public COwnedDialog {
public:
    // The button identifiers.
    enum : int { kOk = 1, kCancel = 2, kPath = 10, kChoose = 11, kClear = 12, kPicture = 13 };
    // The path field shows at most this many characters of the path; its tool tip the whole.
    static constexpr size_t kShownLength = 55;

    explicit CLuanchProgram(platform::Window* owner);
    ~CLuanchProgram() override;

    bool CreateDialog() override;

    // After OK: the chosen program, and the chosen picture or "" for none.
    const std::u16string& ProgramPath() const { return program_; }
    const std::u16string& IconPath() const { return icon_; }

    // How the path field shows a path.
    static std::u16string ShownPath(std::u16string_view path);

    CBitmapBtn& Button(int id);

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetUpControls();
    void OnCommand(int id);
    void OnOk();
    // Enter accepts as OK does (only with a program).
    void OnEnterKey() override { OnOk(); }
    void ChooseProgram();
    void ChoosePicture();
    void SetProgram(std::u16string path);
    void Warn(int32_t kind);

    std::u16string program_;
    std::u16string icon_;
    DialogPictures pictures_;
    CBitmapBtn title_;
    CBitmapBtn path_;
    CBitmapBtn choose_;
    CBitmapBtn clear_;
    CBitmapBtnEx picture_;
    CBitmapBtn ok_;
    CBitmapBtn cancel_;
};
