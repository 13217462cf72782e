#pragma once

#include "settings/ProfileOperations.h"
#include "ui/controls/ClrEdit.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/ButtonSet.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SkinPictures.h"

#include <array>
#include <vector>

// The profile editor: a modal dialog in which the user names a profile, gives it a picture and
// links up to three programs. It writes no settings file; choosing a picture copies it into the
// user's picture folder at once, and that copy stays even when the dialog is cancelled.
class CGameProfileManage : public COwnedDialog {
public:
    static constexpr int kNameFieldId = 0x5002;
    static constexpr size_t kNameLimit = 20;
    static constexpr uint32_t kFocusDelayMs = 100;
    static constexpr uint32_t kNameText = 0xFFFFFF;
    static constexpr uint32_t kNameBackground = 0x5E5E5E;

    // The button identifiers.
    enum : int {
        kOk = 1,
        kCancel = 2,
        kPicture = 10,
        kChoosePicture = 11,
        kClearPicture = 12,
        kProgram = 20, // + slot 0..2
        kChooseProgram = 30,
        kClearProgram = 40
    };

    // New mode (edit false) checks the name against the listed profiles; edit mode against the
    // files of other names. The list must outlive the dialog.
    CGameProfileManage(platform::Window* owner, const std::vector<tagPROFILE_ICONINFO>& list,
                       bool edit);
    ~CGameProfileManage() override;

    void SetData(const settings::ProfileEdit& data) { data_ = data; }
    // The accepted values after OK.
    const settings::ProfileEdit& GetData() const { return data_; }

    bool CreateDialog() override;

    CClrEdit& NameField() { return name_; }
    CBitmapBtn& Button(int id) { return buttons_[id]; }
    const CBitmapBtn& Button(int id) const { return buttons_[id]; }
    std::u16string ProgramText(size_t slot) const;
    std::u16string PictureText() const;

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetUpControls();
    void SetUpNameField();
    void ShowData();
    void OnCommand(int id);
    void OnOk();
    int NameWarning(const std::u16string& name) const;
    void ChoosePicture();
    void ChooseProgram(size_t slot);
    void SetProgram(size_t slot, const std::u16string& path);
    void SetPicture(const std::u16string& name);
    void Warn(int32_t kind);

    // Enter and Escape neither accept nor cancel the editor.
    void OnEnterKey() override {}
    void OnEscapeKey() override {}

    const std::vector<tagPROFILE_ICONINFO>& list_;
    bool edit_;
    settings::ProfileEdit data_;
    DialogPictures pictures_;
    CClrEdit name_;
    CButtonSet buttons_;
};
