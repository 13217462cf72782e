#pragma once

#include "plugin/macros/EditorModes.h"
#include "plugin/macros/MacroRecorder.h"
#include "plugin/macros/MacroStepList.h"
#include "plugin/macros/MacroSteps.h"
#include "plugin/macros/Rename.h"
#include "settings/MacroEvents.h"
#include "ui/controls/ClrEdit.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/ButtonSet.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SkinPictures.h"

#include <memory>
#include <string>
#include <vector>

class HookLibrary;
class KeyNames;
class MacroLibrary;

// How the library opens the editor: for a new macro of a group, or to edit one (its name, its
// picture and the choices saved in the configuration file).
struct MacroEditorSetup {
    std::u16string group;
    std::u16string name;
    std::u16string icon_path;
    bool edit = false;
    MacroEditorModes saved;
};

// The macro editor ("OstrelMacro"): records keys, mouse buttons and optionally the pointer's
// movements through the input hook, shows the steps as a list that can be edited, and saves the
// macro file of the group on OK. Nothing on disk changes before OK; Cancel leaves the file as it
// was. The result is 1 (OK) or 2 (cancel).
class CNEWMACRONAME : public COwnedDialog {
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kMacroIcon = 10,
        kPlayback = 11, // + mode - 1
        kNoMouse = 21,
        kAbsoluteMouse,
        kRelativeMouse,
        kRecordedDelay = 31,
        kFixedDelay,
        kNoDelay,
        kRecord = 40,
        kInsertDelay,
        kDelete,
        kDeleteAll,
        kStartBefore,
        kStartAfter,
        kRepeatLabel,
        kNameField = 0x5010,
        kRepeatField,
        kDelayField,
        kStepList = 0x5020,
    };
    static constexpr size_t kNameLimit = 20;
    static constexpr size_t kNumberLimit = 6;
    static constexpr uint32_t kFocusDelayMs = 200;
    static constexpr uintptr_t kBlinkTimer = 1004;
    static constexpr uint32_t kBlinkMs = 500;
    static constexpr uint32_t kRefreshButtons = 0x3400;
    static constexpr uint32_t kRefreshButtonsToo = 0x3403;

    CNEWMACRONAME(platform::Window* owner, const MacroLibrary& library, KeyNames& names,
                  MacroEditorSetup setup);
    ~CNEWMACRONAME() override;

    bool CreateDialog() override;

    CBitmapBtn& Button(int id) { return buttons_[id]; }
    CClrEdit& NameField() { return name_; }
    CClrEdit& RepeatField() { return repeat_; }
    CClrEdit& DelayField() { return delay_; }
    CMacroStepList& StepList() { return list_; }
    const MacroSteps& Steps() const { return steps_; }
    const MacroRecorder& Recorder() const { return recorder_; }
    settings::PlaybackMode Playback() const { return playback_; }
    CRename* ValueEditor() { return rename_.get(); }

    void paint(platform::Canvas& canvas) override;
    bool pre_translate_message(const platform::Message& message) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    // Enter and Escape neither save nor cancel the editor.
    void OnEnterKey() override {}
    void OnEscapeKey() override {}
    void SetUpControls();
    void SetUpFields();
    void ApplySavedModes();
    void LoadMacro();
    void OnCommand(int id, int code);
    void RunCommand(int id);
    void OnOk();
    void OnCancel();
    void SaveMacro(const std::u16string& name);
    void ChooseIcon();
    void ShowIcon();

    void SetPlayback(settings::PlaybackMode mode);
    void SetMouseMode(MacroRecorder::MouseMode mode);
    void SetDelayMode(MacroRecorder::DelayMode mode);
    void ToggleStart(MacroRecorder::StartMode mode);
    void ShowModes();

    void ToggleRecording();
    void StartRecording();
    void StopRecording();
    void RemoveHooks();
    void EnableRecordingControls(bool enabled);
    void Blink();
    void OnHookKey(platform::WParam virtual_key, platform::LParam flags);
    void OnHookMouse(platform::WParam message);
    void Recorded(std::optional<int> row);

    void RebuildList(int selected);
    void UpdateEditButtons();
    void InsertDelay();
    void DeleteRow();
    void DeleteAll();
    void OnDoubleClick();
    void OnValueEdited(platform::WParam editor);
    int64_t FieldNumber(const CClrEdit& field) const;

    const MacroLibrary& library_;
    KeyNames& names_;
    MacroEditorSetup setup_;
    MacroSteps steps_;
    MacroRecorder recorder_{steps_};
    settings::PlaybackMode playback_ = settings::PlaybackMode::mode1;
    // The playback choice written on OK: the saved one until a playback button is pressed.
    int32_t playback_choice_ = 1;
    std::unique_ptr<HookLibrary> hook_;
    bool hooked_ = false;
    bool shine_ = false;
    bool value_vertical_ = false;
    DialogPictures pictures_;
    platform::Bitmap record_shine_;
    ButtonFaces record_faces_;
    CButtonSet buttons_;
    CClrEdit name_;
    CClrEdit repeat_;
    CClrEdit delay_;
    CMacroStepList list_;
    std::unique_ptr<CRename> rename_;
};
