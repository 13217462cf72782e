#pragma once

#include "platform/gfx/Bitmap.h"
#include "plugin/KeyBtn.h"
#include "plugin/PictureBtn.h"
#include "plugin/SkinTab.h"
#include "plugin/keys/KeyCapture.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/keys/KeyTextBtn.h"
#include "ui/xml/XmlDocument.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CFunctionPictures;
class IMacroList;
class LanguageStrings;
namespace platform {
class KeyboardMap;
}

// What the key page asks the user in its own dialogs. Each answers true on OK with the result.
struct KeyPageDialogs {
    // The single-key dialog: the events of the captured keys and their number.
    std::function<bool(platform::Window& owner, KeyCapture::Events& events, size_t& count)> capture;
    // The launch-program dialog: the program's path and its picture's (empty for none).
    std::function<bool(platform::Window& owner, std::u16string& program, std::u16string& icon)>
        launch;
};

// The key assignment tab: the keyboard picture with a button per key. The user selects a key,
// reads its name and what it does, and changes that by dropping a function or macro on the
// assignment well, capturing a key or combination, choosing the kind, or dragging the
// assignment to the trash. It edits the page's working profile; the page saves it. The G keys
// have no buttons and their records are never touched.
class CKeyAssignmentDlg : public CSkinTab {
public:
    static constexpr int kKeyButtons = static_cast<int>(kKeyCount);
    static constexpr int kFuncTarget = 0;
    static constexpr int kTrashTarget = 32;
    static constexpr uintptr_t kMacroLimitTimer = 0x10001;
    static constexpr uint32_t kMacroLimitDelayMs = 100;
    static constexpr uint32_t kDropDelayMs = 100;
    static constexpr int kMaxMacroKeys = 10;
    static constexpr int kMaxCombinationKeys = 10;
    // Where the selected key's picture goes: its right edge, its vertical middle, and the
    // leftmost its left edge may reach.
    static constexpr int kKeyPictureRight = 462;
    static constexpr int kKeyPictureMiddle = 424;
    static constexpr int kKeyPictureLeftmost = 350;

    CKeyAssignmentDlg(CBoardSettingApp& app, std::shared_ptr<const CFunctionPictures> pictures);
    ~CKeyAssignmentDlg() override;

    void Refresh() override;

    // The macro library's list of the current group; drops of macros need it.
    void SetMacroList(const IMacroList* list) { macro_list_ = list; }
    void SetDialogs(KeyPageDialogs dialogs) { dialogs_ = std::move(dialogs); }

    void SelectKey(int index);
    // Gives the selected key the dropped value, as a drop on the assignment well does.
    void AssignValue(int32_t value);
    // Resets the selected key: kind 0 and code 0, nothing else.
    void ResetSelectedKey();

    int SelectedKey() const { return selected_; }
    CKeyBtn& Key(int index) { return keys_[static_cast<size_t>(index)]; }
    CPictureBtn& FuncButton() { return func_; }
    CBitmapBtn& FuncText() { return func_text_; }
    CBitmapBtn& KindButton(int n) { return kinds_[static_cast<size_t>(n - 1)]; }
    CKeyTextBtn& KeyText() { return key_text_; }
    CBitmapBtn& Trash() { return trash_; }
    bool TrashHighlighted() const { return trash_hot_; }
    const platform::Bitmap* KeyPicture() const { return key_picture_.get(); }
    platform::Rect KeyPictureRect() const;

    // The assignment text of a key record: the function's name, a single key's or
    // combination's key names joined with " + ", or a macro's name.
    static std::u16string AssignmentText(const tagBUTTON_INFO& key, LanguageStrings& strings,
                                         KeyNames& names, const platform::KeyboardMap& layout);

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    void CreateControls(tagMECHANICAL_SETTING& working) override;
    void OnButton(size_t index) override;

private:
    void LoadExtraPictures();
    void ShapePage();
    void CreateKeys();
    void CreateKey(int index, const SkinSet& skins);
    void ShapeEnterKey(CKeyBtn& key);
    void CreateWellAndTrash();
    void RefreshSelection();
    void RefreshAssignment();
    void ShowKeyNameAndPicture(int index);
    void OnKindButton(int n);
    void OnFuncClick();
    void CaptureSingleKey();
    void AssignMacro(int32_t value);
    void ReadAssignedMacro(tagBUTTON_INFO& key, const std::u16string& name) const;
    void AssignLaunch();
    bool OnKeyCommand(platform::WParam wparam, platform::LParam lparam);
    void OnDragOver(platform::WParam wparam, platform::LParam target);
    void OnDrop(platform::WParam value, platform::LParam target);
    void OnTimer(platform::WParam id);
    void OnBackgroundPress(platform::LParam lparam);
    tagBUTTON_INFO& SelectedRecord();
    int CountKeys(const std::function<bool(const tagBUTTON_INFO&)>& test) const;

    std::shared_ptr<const CFunctionPictures> pictures_;
    const IMacroList* macro_list_ = nullptr;
    KeyPageDialogs dialogs_;
    KeyNames names_;
    CXmlDocument keyboard_;
    tagPROFILE_DATA* profile_ = nullptr;
    std::shared_ptr<const platform::Bitmap> mask_;
    std::shared_ptr<const platform::Bitmap> disabled_;
    std::shared_ptr<const platform::Bitmap> set_;
    std::array<CKeyBtn, kKeyCount> keys_;
    std::array<std::u16string, kKeyCount> key_picture_names_;
    CPictureBtn func_;
    CBitmapBtn func_text_;
    std::array<CBitmapBtn, 3> kinds_;
    CKeyTextBtn key_text_;
    CBitmapBtn trash_;
    std::shared_ptr<const platform::Bitmap> key_picture_;
    int selected_ = -1;
    uint64_t finished_drag_source_ = 0;
    bool trash_hot_ = false;
    platform::WParam last_drag_over_ = 0;
    platform::LParam last_drag_target_ = -1;
};
