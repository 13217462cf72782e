#pragma once

#include "ui/controls/ClrEdit.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SkinPictures.h"

#include <string>

// The group name dialog: one name field (at most 20 characters, prefilled with the given text)
// with OK and Cancel. OK or Enter ends it with the typed name; the field takes the keyboard
// focus shortly after opening. A press on the background moves the dialog.
class CCreateFile : public COwnedDialog {
public:
    static constexpr size_t kNameLimit = 20;
    static constexpr uint32_t kFocusDelayMs = 100;
    enum : int { kOk = 1, kCancel = 2, kNameField = 0x5003 };

    CCreateFile(platform::Window* owner, std::u16string text);
    ~CCreateFile() override;

    bool CreateDialog() override;
    // The name after OK.
    const std::u16string& Name() const { return text_; }

    CClrEdit& NameField() { return name_; }
    CBitmapBtn& OkButton() { return ok_; }
    CBitmapBtn& CancelButton() { return cancel_; }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetUpControls();
    void OnOk();
    void OnEnterKey() override { OnOk(); }

    std::u16string text_;
    DialogPictures pictures_;
    CClrEdit name_;
    CBitmapBtn title_;
    CBitmapBtn ok_;
    CBitmapBtn cancel_;
};
