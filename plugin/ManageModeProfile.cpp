/*
 * Builds the profile manager window from the PROFILE_MANAGE skin section, shows the profiles read
 * from the settings files as tiles, and runs the operation behind each button. CreateDialog shapes
 * the window, lays out the buttons and the list, then calls Reload, which reads the profile list
 * again and enables the buttons to suit the selection. The list reports picks through its
 * cell-selected message, which sets selected_. Every operation command is followed by Reload, and
 * each ProfileOutcome an operation returns goes through Report, which shows a warning for anything
 * but done.
 */
#include "plugin/ManageModeProfile.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/GameProfileManage.h"
#include "plugin/PluginPictures.h"
#include "plugin/ProfileFileDialogs.h"
#include "settings/ConfigFile.h"
#include "suite/Titles.h"
#include "suite/WarningKinds.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/WarningDlg.h"

namespace msg = platform::msg;
using settings::ProfileOutcome;

namespace {

constexpr std::u16string_view kSection = u"PROFILE_MANAGE";

// One skin entry: the key looked up in the section and the command id its control posts. Id 0
// marks the title text, which gets left alignment and lies outside the range OnCommand acts on.
struct Item {
    std::u16string_view key;
    int id;
};

// The binding table: the skin keys of the copy, reset, import and export buttons name other
// operations than theirs.
constexpr Item kButtons[] = {
    {u"BUTTON_EXIT", CManageModeProfile::kExit},
    {u"BUTTON_NEW", CManageModeProfile::kNew},
    {u"BUTTON_EDIT", CManageModeProfile::kEdit},
    {u"BUTTON_DELETE", CManageModeProfile::kDelete},
    {u"BUTTON_SAVEAS", CManageModeProfile::kImport},
    {u"BUTTON_IMPORT", CManageModeProfile::kExport},
    {u"BUTTON_EXPORT", CManageModeProfile::kCopy},
    {u"BUTTON_COPY", CManageModeProfile::kReset},
    {u"TEXT_TITLE", 0},
};

// The warning an outcome gets; 0 for none.
int32_t WarningOf(ProfileOutcome outcome) {
    // done falls through to 0, so Report shows no dialog for a finished operation.
    switch (outcome) {
    case ProfileOutcome::name_taken:
        return suite::warning::kNameExists;
    case ProfileOutcome::name_unusable:
        return suite::warning::kNameUnusable;
    case ProfileOutcome::source_unreadable:
        return suite::warning::kFileUnreadable;
    case ProfileOutcome::failed:
        return suite::warning::kOperationFailed;
    case ProfileOutcome::done:
        break;
    }
    return 0;
}

} // namespace

CManageModeProfile::CManageModeProfile(platform::Window* owner, tagMECHANICAL_SETTING& saved,
                                       platform::WindowModule* module)
    : COwnedDialog(owner), saved_(saved), module_(module) {}

CManageModeProfile::~CManageModeProfile() {
    destroy();
}

// The order matters: SetUpWindow loads the pictures SetUpButtons paints with, and Reload needs the
// buttons and list to exist. selected_ is cleared first so the first Reload starts with nothing
// picked.
bool CManageModeProfile::CreateDialog() {
    if (!CreateOwnedWindow(suite::kProfileManagerTitle, module_)) {
        return false;
    }
    SetUpWindow();
    SetUpButtons();
    SetUpList();
    selected_ = -1;
    Reload();
    return true;
}

void CManageModeProfile::SetUpWindow() {
    // pictures_ is kept for paint and for the button skins, so it must be loaded before
    // SetUpButtons runs.
    pictures_ = LoadPluginDialogPictures(*this, kSection);
    set_rect(platform::Rect::from_size(pictures_.mask.size()));
    auto region = BuildRegionFromMask(pictures_.mask);
    // Without a region the window keeps its rectangular size from the mask and the failure is
    // shown in a message box.
    if (!region) {
        platform::message_box(this, u"error");
        return;
    }
    set_region(std::move(region));
}

void CManageModeProfile::SetUpButtons() {
    const SkinSet skins = ButtonSkins(pictures_);
    for (const Item& item : kButtons) {
        // The command id doubles as the button's slot in buttons_, so Button(id) and the ids in
        // OnCommand refer to the same control.
        SetUpSkinButton(buttons_.Add(item.id), kSection, item.key, *this, true,
                        item.id == 0 ? kAlignLeft : kAlignCenter, 0, -1, skins, item.id);
    }
}

void CManageModeProfile::SetUpList() {
    // The list takes only its rectangle from the BUTTON_PROFILELIST entry; an empty SkinSet is
    // enough for the lookup.
    const ButtonLayout layout =
        LookupButtonLayout(*this, SkinSet{}, kSection, u"BUTTON_PROFILELIST");
    list_.make(this, kListId, layout.rect);
    list_.show(true);
    list_.SetTilePictures(LoadPluginPicture(*this, u"res/130.bmp"),
                          LoadPluginPicture(*this, u"res/130-1.bmp"));
    platform::Bitmap grid = LoadPluginPicture(*this, u"ScrollBar.png");
    // The scroll bar picture is cut into eight columns, so its width sets the bar's thickness: a
    // 96-pixel-wide picture gives 12.
    const int thickness = grid.width() / 8;
    scroll_.Wrap(list_, ScrollQueryOf(list_), std::move(grid), thickness);
}

void CManageModeProfile::Reload() {
    profiles_ = settings::ReadProfileList();
    // A selection past the end of the new list is dropped; with five profiles and the fifth
    // selected (index 4), deleting one leaves four and selected_ becomes -1.
    if (selected_ >= static_cast<int32_t>(profiles_.size())) {
        selected_ = -1;
    }
    list_.Fill(profiles_, selected_);
    scroll_.Sync();
    UpdateButtons();
}

void CManageModeProfile::UpdateButtons() {
    const bool selected = selected_ >= 0;
    for (const int id : {kEdit, kExport, kCopy, kReset}) {
        Button(id).enable(selected);
    }
    // Delete also stays disabled for a profile the saved mode mapping uses; OnDelete checks the
    // same condition again.
    Button(kDelete).enable(selected && !settings::IsProfileInUse(saved_, selected_));
}

void CManageModeProfile::paint(platform::Canvas& canvas) {
    canvas.copy(pictures_.normal, {0, 0});
}

platform::LResult CManageModeProfile::window_proc(uint32_t message, platform::WParam wparam,
                                                  platform::LParam lparam) {
    switch (message) {
    case msg::command:
        OnCommand(platform::low_word(wparam));
        return 0;
    // The list posts the row in wparam and the column in lparam.
    case CXListCtrlEx::kCellSelected:
        OnSelection(static_cast<int>(wparam), static_cast<int>(lparam));
        return 0;
    default:
        return COwnedDialog::window_proc(message, wparam, lparam);
    }
}

void CManageModeProfile::OnSelection(int row, int column) {
    // The profile index is the column; the row only has to differ from -1. Any column outside
    // profiles_ clears the selection.
    const bool valid = row != -1 && column >= 0 && static_cast<size_t>(column) < profiles_.size();
    selected_ = valid ? column : -1;
    UpdateButtons();
}

void CManageModeProfile::OnCommand(int id) {
    if (id == kExit) {
        end_modal(kDialogCancel);
    } else if (id > kExit && id <= kReset) {
        RunOperation(id);
        Reload();
    }
}

void CManageModeProfile::RunOperation(int id) {
    switch (id) {
    case kNew:
        OnNew();
        break;
    case kEdit:
        OnEdit();
        break;
    case kDelete:
        OnDelete();
        break;
    case kCopy:
        Report(settings::CopyProfile(selected_, saved_));
        break;
    case kReset:
        OnReset();
        break;
    case kImport:
        OnImport();
        break;
    case kExport:
        OnExport();
        break;
    default:
        break;
    }
}

void CManageModeProfile::OnNew() {
    settings::ProfileEdit data;
    if (RunEditor(data, false)) {
        Report(settings::NewProfile(data, selected_, saved_));
    }
}

void CManageModeProfile::OnEdit() {
    if (selected_ < 0) {
        return;
    }
    // The editor starts from the stored values of the selected profile.
    settings::ProfileEdit data = settings::ReadProfileEdit(selected_);
    if (RunEditor(data, true)) {
        Report(settings::EditProfile(selected_, data));
    }
}

void CManageModeProfile::OnDelete() {
    // The in-use check comes before the confirmation, so no question is asked for a profile that
    // cannot be deleted.
    if (selected_ < 0 || settings::IsProfileInUse(saved_, selected_) ||
        !Confirm(suite::warning::kDeleteProfile)) {
        return;
    }
    Report(settings::DeleteProfile(selected_, saved_));
}

void CManageModeProfile::OnReset() {
    if (selected_ >= 0 && Confirm(suite::warning::kResetProfile)) {
        Report(settings::ResetProfile(selected_));
    }
}

void CManageModeProfile::OnImport() {
    if (const auto chosen = platform::open_file_dialog(ImportDialogOptions(this))) {
        Report(settings::ImportProfileAfter(*chosen, selected_, saved_));
    }
}

void CManageModeProfile::OnExport() {
    if (selected_ < 0) {
        return;
    }
    if (const auto chosen = platform::save_file_dialog(ExportDialogOptions(this))) {
        Report(settings::ExportProfileAt(selected_, *chosen));
    }
}

// data is overwritten only when the editor ends with 1; any other result leaves it untouched and
// returns false.
bool CManageModeProfile::RunEditor(settings::ProfileEdit& data, bool edit) {
    CGameProfileManage editor(this, profiles_, edit);
    editor.SetData(data);
    if (editor.DoModal() != 1) {
        return false;
    }
    data = editor.GetData();
    return true;
}

bool CManageModeProfile::Confirm(int32_t kind) {
    CWarningDlg warning(this, kind);
    // Only a result of 1 counts as a yes.
    return warning.DoModal() == 1;
}

void CManageModeProfile::Report(ProfileOutcome outcome) {
    // The outcome is mapped first, so done and any other outcome without a warning kind show
    // nothing.
    if (const int32_t kind = WarningOf(outcome); kind != 0) {
        CWarningDlg warning(this, kind);
        warning.DoModal();
    }
}
