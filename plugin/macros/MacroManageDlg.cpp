/*
 * Runs the macro library window: it paints the skin picture, builds its buttons and macro grid
 * from the skin section, and turns button commands, grid selections and group-menu picks into
 * calls on MacroLibrary. Refresh is the common path after every change. It reloads the groups and
 * macros from the library, repairs the current group and the selection, then refills the grid and
 * re-enables the buttons. Edit, delete and copy act on the selected macro when there is one, and
 * on the current group otherwise. Name prompts and warnings run as modal dialogs around the
 * library calls.
 */
#include "plugin/macros/MacroManageDlg.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/system/KnownFolders.h"
#include "platform/window/FileDialog.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "plugin/MacroNameMenu.h"
#include "plugin/PluginPictures.h"
#include "plugin/PopupSlots.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/macros/CreateFile.h"
#include "plugin/macros/NEWMACRONAME.h"
#include "suite/Messages.h"
#include "suite/WarningKinds.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/WarningDlg.h"

#include <algorithm>

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = CMacroManageDlg::kSkinSection;
// Shown for any macro whose icon path is empty, names no existing file or loads as an empty
// bitmap.
constexpr std::u16string_view kDefaultPicture = u"res_region/93-1.bmp";
// The group drop-down opens this far above the group button's bottom edge.
constexpr int kDropDownLift = 2;

struct Item {
    std::u16string_view key;
    int id;
};

// Pairs each button's skin key with the command id it sends; SetUpControls creates one button per
// entry, in this order.
constexpr Item kItems[] = {
    {u"BUTTON_NEW_GROUP", CMacroManageDlg::kNewGroup},
    {u"BUTTON_GROUP_LIST", CMacroManageDlg::kGroupList},
    {u"BUTTON_NEW_MACRO", CMacroManageDlg::kNewMacro},
    {u"BUTTON_EDIT_MACRO", CMacroManageDlg::kEditMacro},
    {u"BUTTON_DEL_MACRO", CMacroManageDlg::kDeleteMacro},
    {u"BUTTON_IMPORT_MACRO", CMacroManageDlg::kImportMacro},
    {u"BUTTON_EXPORT_MACRO", CMacroManageDlg::kExportMacro},
    {u"BUTTON_COPY_MACRO", CMacroManageDlg::kCopyMacro},
};

// Options shared by import and export: a single .macro filter, starting on the desktop, with macro
// as the default extension and this window as owner.
platform::FileDialogOptions MacroFileOptions(platform::Window* owner, std::u16string title) {
    platform::FileDialogOptions options;
    options.title = std::move(title);
    options.filters = {{u"Macro File(*.macro)", {u"*.macro"}}};
    options.folder = platform::folders::desktop();
    options.default_extension = u"macro";
    options.owner = owner;
    return options;
}

} // namespace

CMacroManageDlg::CMacroManageDlg(CPopupSlots& popups, std::u16string folder,
                                 CSkinPictureCache& pictures)
    : popups_(popups), library_(std::move(folder)), cache_(pictures) {}

CMacroManageDlg::~CMacroManageDlg() {
    destroy();
}

// The window is created with zero size and then resized to the normal skin picture, which is
// loaded with the window itself; without that picture it stays 0 by 0. The controls must exist
// before Refresh, because Refresh sets their captions and enabled states.
bool CMacroManageDlg::Create(platform::Window& parent, platform::Point at) {
    if (!create(&parent, u"Macros", platform::Rect::from_xywh(at.x, at.y, 0, 0), true)) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, cache_, kSection);
    const platform::Size size = pictures_.normal ? pictures_.normal->size() : platform::Size{};
    set_rect(platform::Rect::from_xywh(at.x, at.y, size.width, size.height));
    SetUpControls();
    Refresh();
    return true;
}

void CMacroManageDlg::SetUpControls() {
    const SkinSet skins = pictures_.Skins();
    for (const Item& item : kItems) {
        SetUpSkinButton(buttons_.Add(item.id), kSection, item.key, *this, true, kAlignCenter, 0, -1,
                        skins, item.id);
    }
    // The grid takes the rectangle of the skin's LIST_MACRO entry, looked up the same way as a
    // button's layout.
    grid_.Create(*this, kGrid, LookupButtonLayout(*this, skins, kSection, u"LIST_MACRO").rect);
}

std::vector<std::u16string> CMacroManageDlg::MacroNames() const {
    std::vector<std::u16string> names;
    for (const auto& macro : macros_) {
        names.push_back(macro.name);
    }
    return names;
}

// If the current group no longer exists, or none was ever set, this falls back to the first group,
// or to none when there are no groups. The selection survives a reload only as an index, so it is
// cleared when there is no group or when it points past the new list.
void CMacroManageDlg::Refresh() {
    groups_ = library_.Groups();
    if (std::ranges::find(groups_, group_) == groups_.end()) {
        group_ = groups_.empty() ? std::u16string() : groups_.front();
    }
    macros_ = library_.Macros(group_);
    if (group_.empty() || selected_ >= static_cast<int>(macros_.size())) {
        selected_ = -1;
    }
    Button(kGroupList).SetCaption(group_);
    FillGrid();
    UpdateButtons();
    invalidate();
}

void CMacroManageDlg::FillGrid() {
    // Loaded once per fill and shared by every macro that has no usable icon of its own.
    const platform::Bitmap fallback = LoadPluginPicture(*this, kDefaultPicture);
    std::vector<CXListCtrlExMacro::Item> items;
    for (const auto& macro : macros_) {
        platform::Bitmap picture;
        if (!macro.icon_path.empty() && platform::path::file_exists(macro.icon_path)) {
            picture = platform::load_bitmap(macro.icon_path);
        }
        items.push_back({macro.name, picture.is_empty() ? fallback : picture});
    }
    grid_.SetItems(std::move(items));
    // The selection is a flat index laid out row by row: in a 4-column grid, index 6 is row 1,
    // column 2, and -1 clears the highlighted cell.
    const int columns = CXListCtrlExMacro::kColumns;
    grid_.SetSelectedCell(selected_ < 0
                              ? CXListCtrlEx::Cell{}
                              : CXListCtrlEx::Cell{selected_ / columns, selected_ % columns});
}

// New group and the group list are never disabled here; the macro commands need a current group,
// and export needs a selected macro.
void CMacroManageDlg::UpdateButtons() {
    const bool has_group = !group_.empty();
    for (const int id : {kNewMacro, kEditMacro, kDeleteMacro, kImportMacro, kCopyMacro}) {
        Button(id).enable(has_group);
    }
    Button(kExportMacro).enable(SelectedMacro() != nullptr);
}

// Null when nothing is selected or when the index lies outside the current list.
const MacroLibrary::Macro* CMacroManageDlg::SelectedMacro() const {
    return selected_ >= 0 && selected_ < static_cast<int>(macros_.size()) ? &macros_[selected_]
                                                                          : nullptr;
}

void CMacroManageDlg::paint(platform::Canvas& canvas) {
    if (pictures_.normal) {
        canvas.copy(*pictures_.normal, {0, 0});
    }
}

// A command carries the button id in the low word. A grid selection carries the row in wparam and
// the column in lparam. A group pick carries the index within the menu's list, which leaves out
// the current group.
platform::LResult CMacroManageDlg::window_proc(uint32_t message, platform::WParam wparam,
                                               platform::LParam lparam) {
    switch (message) {
    case msg::command:
        OnCommand(platform::low_word(wparam));
        return 0;
    case CXListCtrlEx::kCellSelected:
        OnSelect(static_cast<int>(wparam), static_cast<int>(lparam));
        return 0;
    case suite::kMsgProfilePicked:
        OnGroupPicked(static_cast<int>(wparam));
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

// A click outside any macro gives -1, which also clears the grid's highlighted cell.
void CMacroManageDlg::OnSelect(int row, int column) {
    const int index = grid_.IndexOf({row, column});
    selected_ = index;
    if (index < 0) {
        grid_.SetSelectedCell({});
    }
    UpdateButtons();
}

void CMacroManageDlg::OnCommand(int id) {
    // The group button only closes a pop-up of the menu slot that is open when it is pressed.
    const bool menu_was_open = popups_.Menu() != nullptr && popups_.Menu()->alive();
    // Runs after menu_was_open is read, because this call closes the menu whose state that flag
    // records.
    popups_.CloseAll();
    // Read once before the switch: edit, delete and copy act on the macro when one is selected,
    // and otherwise on the whole group.
    const bool selected = SelectedMacro() != nullptr;
    switch (id) {
    case kGroupList:
        if (!menu_was_open) {
            OpenGroupList();
        }
        return;
    case kNewGroup:
        return NewGroup();
    case kNewMacro:
        return OpenEditor(false);
    case kEditMacro:
        return selected ? OpenEditor(true) : RenameGroup();
    case kDeleteMacro:
        return selected ? DeleteMacro() : DeleteGroup();
    case kCopyMacro:
        return selected ? CopyMacro() : CopyGroup();
    case kImportMacro:
        return ImportMacro();
    case kExportMacro:
        return ExportMacro();
    default:
        return;
    }
}

// With fewer than two groups there is nothing to switch to. The menu lists every group except the
// current one and opens just below the group button. It is handed to the pop-up slots only if it
// opened; otherwise it is destroyed when this function returns.
void CMacroManageDlg::OpenGroupList() {
    if (groups_.size() < 2) {
        return;
    }
    std::vector<std::u16string> others;
    std::ranges::copy_if(groups_, std::back_inserter(others),
                         [this](const std::u16string& group) { return group != group_; });
    const platform::Rect button = Button(kGroupList).screen_rect();
    auto menu = std::make_unique<CMacroNameMenu>();
    const std::u16string skins = platform::path::join(PluginFolder(*this), u"Skins");
    if (menu->Open(*this, others, {button.left, button.bottom - kDropDownLift}, skins)) {
        popups_.SetProfileList(std::move(menu));
    }
}

// Maps a menu index back into groups_: indices at or past the current group's position shift by
// one. With groups A, B, C and B current, the menu shows A, C; picking 1 gives 2, which is C. If
// the current group is not in the list, the index is used unchanged.
void CMacroManageDlg::OnGroupPicked(int index) {
    popups_.CloseAll();
    const auto current = std::ranges::find(groups_, group_) - groups_.begin();
    const int group = index < current ? index : index + 1;
    if (group >= 0 && group < static_cast<int>(groups_.size())) {
        SetGroup(groups_[group]);
    }
}

void CMacroManageDlg::SetGroup(std::u16string group) {
    group_ = std::move(group);
    selected_ = -1;
    Refresh();
}

std::u16string CMacroManageDlg::AskGroupName(const std::u16string& text) {
    CCreateFile dialog(this, text);
    // Only a dialog result of 1 counts as confirmed.
    return dialog.DoModal() == 1 ? dialog.Name() : std::u16string();
}

bool CMacroManageDlg::Warn(int32_t kind) {
    return CWarningDlg(this, kind).DoModal() == 1;
}

// Shows the outcome's warning, if there is one, and answers whether the operation succeeded; the
// user's answer to that warning is not used.
bool CMacroManageDlg::Report(const MacroLibrary::Outcome& outcome) {
    if (outcome.warning) {
        Warn(*outcome.warning);
        return false;
    }
    return true;
}

void CMacroManageDlg::NewGroup() {
    const std::u16string name = AskGroupName({});
    if (!name.empty() && Report(library_.CreateGroup(name))) {
        // The created group becomes the current one, which also clears the selection.
        SetGroup(name);
    }
}

void CMacroManageDlg::RenameGroup() {
    if (group_.empty()) {
        return;
    }
    const std::u16string name = AskGroupName(group_);
    // An unchanged name is skipped without calling the library.
    if (!name.empty() && name != group_ && Report(library_.RenameGroup(group_, name))) {
        SetGroup(name);
    }
}

void CMacroManageDlg::DeleteGroup() {
    if (group_.empty() || !Warn(suite::warning::kDeleteGroup)) {
        return;
    }
    library_.DeleteGroup(group_);
    // Clearing the group makes Refresh fall back to the first remaining group.
    SetGroup({});
}

void CMacroManageDlg::CopyGroup() {
    if (group_.empty()) {
        return;
    }
    const auto outcome = library_.CopyGroup(group_);
    if (Report(outcome)) {
        // The copy's name comes from the outcome, so the view switches to the copy.
        SetGroup(outcome.name);
    }
}

void CMacroManageDlg::OpenEditor(bool edit) {
    if (group_.empty()) {
        return;
    }
    // A new macro starts with only the group set. Editing also passes the selected macro's name,
    // its icon and the stored editor modes; edit reaches this point only when OnCommand found a
    // selection.
    MacroEditorSetup setup{group_, {}, {}, false, {}};
    if (edit) {
        const MacroLibrary::Macro& macro = *SelectedMacro();
        setup = {group_, macro.name, macro.icon_path, true, ReadMacroEditorModes()};
    }
    KeyNames names(PluginFolder(*this));
    CNEWMACRONAME editor(this, library_, names, std::move(setup));
    // Only an accepted editor refreshes the lists.
    if (editor.DoModal() == 1) {
        Refresh();
    }
}

void CMacroManageDlg::DeleteMacro() {
    if (!Warn(suite::warning::kDeleteMacro)) {
        return;
    }
    library_.DeleteMacro(group_, *SelectedMacro());
    // The deleted macro's index would now point at its neighbour, so the selection is dropped.
    selected_ = -1;
    Refresh();
}

void CMacroManageDlg::CopyMacro() {
    // The name is read before Refresh, which replaces macros_ and leaves the index pointing at
    // whatever now sits in that place.
    const std::u16string name = SelectedMacro()->name;
    Report(library_.CopyMacro(group_, *SelectedMacro()));
    Refresh();
    // The macro that was copied stays selected, wherever the sorted list now shows it.
    const auto names = MacroNames();
    const auto found = std::ranges::find(names, name);
    selected_ = found == names.end() ? -1 : static_cast<int>(found - names.begin());
    // The grid is refilled and the buttons re-enabled again, because Refresh drew them with the
    // old index; this happens even when the copy failed.
    FillGrid();
    UpdateButtons();
}

void CMacroManageDlg::ImportMacro() {
    auto options = MacroFileOptions(this, u"Import a macro");
    options.must_exist = true;
    if (const auto chosen = platform::open_file_dialog(options)) {
        // The lists are reloaded even when the library reported a warning.
        Report(library_.ImportMacro(group_, *chosen));
        Refresh();
    }
}

void CMacroManageDlg::ExportMacro() {
    const MacroLibrary::Macro* macro = SelectedMacro();
    if (macro == nullptr) {
        return;
    }
    auto options = MacroFileOptions(this, u"Export the macro");
    options.must_exist = false;
    // Suggests the macro's own name followed by the library's extension.
    options.file_name = macro->name + std::u16string(MacroLibrary::kExtension);
    const auto chosen = platform::save_file_dialog(options);
    // Cancelling or choosing an empty path does nothing; only a failed export shows a warning.
    if (chosen && !chosen->empty() && !library_.ExportMacro(group_, *macro, *chosen)) {
        Warn(suite::warning::kOperationFailed);
    }
}
