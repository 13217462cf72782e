#pragma once

#include "platform/window/Window.h"
#include "plugin/MacroList.h"
#include "plugin/SkinPictureCache.h"
#include "plugin/macros/MacroLibrary.h"
#include "plugin/macros/XListCtrlExMacro.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/ButtonSet.h"
#include "ui/skin/SkinPictures.h"

#include <memory>
#include <string>
#include <vector>

class CPopupSlots;

// The macro library: the function panel's macro tab. It shows the macro groups (folders under
// the user's "Macros/" folder) and the macros of the current group in a grid from which they are
// dragged onto keys, and runs the commands on groups and macros. Its only state is the current
// group, the selection and the two lists; everything else is on disk.
class CMacroManageDlg : public platform::Window, public IMacroList {
public:
    enum : int {
        kNewGroup = 1,
        kGroupList,
        kNewMacro,
        kEditMacro,
        kDeleteMacro,
        kImportMacro,
        kExportMacro,
        kCopyMacro,
        kGrid = 0x4000
    };

    // The section of the skin description its pictures are named in.
    static constexpr std::u16string_view kSkinSection = u"MACRO_MANAGEMENT_DLG";

    // `popups` are the page's pop-up slots, which every command closes first; `folder` is the
    // macros folder; the library's pictures are decoded through `pictures`.
    CMacroManageDlg(CPopupSlots& popups, std::u16string folder, CSkinPictureCache& pictures);
    ~CMacroManageDlg() override;

    // Creates the library as a child of the panel with its top-left corner at `at`.
    bool Create(platform::Window& parent, platform::Point at);
    // Reloads the groups and the current group's macros and redraws.
    void Refresh();

    std::u16string CurrentGroup() const override { return group_; }
    std::vector<std::u16string> MacroNames() const override;
    const std::vector<std::u16string>& Groups() const { return groups_; }
    // The selected macro's index, -1 for none.
    int Selected() const { return selected_; }

    CBitmapBtn& Button(int id) { return buttons_[id]; }
    CXListCtrlExMacro& Grid() { return grid_; }
    const MacroLibrary& Library() const { return library_; }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetUpControls();
    void OnCommand(int id);
    void OnSelect(int row, int column);
    void OnGroupPicked(int index);
    void SetGroup(std::u16string group);
    void FillGrid();
    void UpdateButtons();
    const MacroLibrary::Macro* SelectedMacro() const;

    void OpenGroupList();
    void NewGroup();
    void RenameGroup();
    void DeleteGroup();
    void CopyGroup();
    void OpenEditor(bool edit);
    void DeleteMacro();
    void CopyMacro();
    void ImportMacro();
    void ExportMacro();
    // Asks for a group name (prefilled with `text`); empty when cancelled or left empty.
    std::u16string AskGroupName(const std::u16string& text);
    // Shows a warning; answers true for its OK.
    bool Warn(int32_t kind);
    bool Report(const MacroLibrary::Outcome& outcome);

    CPopupSlots& popups_;
    MacroLibrary library_;
    std::vector<std::u16string> groups_;
    std::vector<MacroLibrary::Macro> macros_;
    std::u16string group_;
    int selected_ = -1;
    CSkinPictureCache& cache_;
    CachedDialogPictures pictures_;
    CButtonSet buttons_;
    CXListCtrlExMacro grid_;
};
