#pragma once

#include "plugin/ProfileTileList.h"
#include "settings/ProfileOperations.h"
#include "ui/controls/SkinScrollWnd.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/ButtonSet.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SkinPictures.h"

#include <memory>
#include <vector>

// The profile manager: a modal window listing every profile as a tile, with buttons to create,
// edit, delete, copy, reset, import and export profiles. It works on the files directly and on
// the mode mapping of the saved settings it is handed; the page reloads from the files after it.
// It runs until EXIT, closing, Enter or Escape.
class CManageModeProfile : public COwnedDialog {
public:
    static constexpr int kListId = 1001;
    // The buttons; their skin keys and operations do not match by name.
    enum : int {
        kExit = 1,
        kNew,
        kEdit,
        kDelete,
        kImport, // "BUTTON_SAVEAS"
        kExport, // "BUTTON_IMPORT"
        kCopy,   // "BUTTON_EXPORT"
        kReset   // "BUTTON_COPY"
    };

    // owner: the hub window, disabled while the manager runs. module: the plug-in's documents,
    // when the owner belongs to another module (the hub's window does).
    CManageModeProfile(platform::Window* owner, tagMECHANICAL_SETTING& saved,
                       platform::WindowModule* module = nullptr);
    ~CManageModeProfile() override;

    bool CreateDialog() override;

    CBitmapBtn& Button(int id) { return buttons_[id]; }
    CProfileTileList& List() { return list_; }
    // The selected profile index, -1 for none.
    int32_t Selected() const { return selected_; }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetUpWindow();
    void SetUpButtons();
    void SetUpList();
    void Reload();
    void UpdateButtons();
    void OnSelection(int row, int column);
    void OnCommand(int id);
    void RunOperation(int id);
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnReset();
    void OnImport();
    void OnExport();
    bool RunEditor(settings::ProfileEdit& data, bool edit);
    bool Confirm(int32_t kind);
    void Report(settings::ProfileOutcome outcome);

    tagMECHANICAL_SETTING& saved_;
    platform::WindowModule* module_;
    DialogPictures pictures_;
    CButtonSet buttons_;
    CProfileTileList list_;
    CSkinScrollWnd scroll_;
    std::vector<tagPROFILE_ICONINFO> profiles_;
    int32_t selected_ = -1;
};
