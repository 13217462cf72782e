#pragma once

#include "ui/skin/BitmapBtn.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/WarningLayout.h"

#include <cstdint>
#include <optional>

// The suite's one message box: a modal dialog whose message is the picture of its type, with a
// title and one or two buttons. It reads the files of the program it runs in (the hub's frame
// files or the plug-in's skin files, see SkinContext). The result is 1 when the first button or
// Enter ended it, 2 when the second button, Escape or closing did.
class CWarningDlg : public COwnedDialog {
public:
    CWarningDlg(platform::Window* owner, int32_t type);
    CWarningDlg(platform::Window* owner, int32_t type, WarningFiles files);
    ~CWarningDlg() override;

    // Creates the window (not yet shown) with its pictures and buttons, placed over its owner.
    bool CreateDialog() override;

    int32_t Type() const { return type_; }
    CBitmapBtn& FirstButton() { return first_; }
    CBitmapBtn& SecondButton() { return second_; }
    CBitmapBtn& TitleLabel() { return title_; }
    bool HasSecondButton() const { return second_.alive(); }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void LoadPictures();
    void SetUpButtons();
    void OnCommand(platform::LParam lparam);

    int32_t type_;
    WarningFiles files_;
    platform::Bitmap normal_;
    platform::Bitmap over_;
    platform::Bitmap down_;
    // Never filled: the dialog keeps its rectangle.
    platform::Bitmap mask_;
    CBitmapBtn first_;
    CBitmapBtn second_;
    CBitmapBtn title_;
};
