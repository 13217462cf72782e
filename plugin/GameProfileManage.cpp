/*
 * Runs the profile editor. It sets up skinned buttons and labels from a table, places the name
 * field from the skin layout, and shows the given profile or blanks. On OK it validates the name
 * and copies the values back into data_. The picture and program buttons hold the current values
 * in their captions, and OnOk reads them from there, so SetPicture and SetProgram are what change
 * them. Commands arrive as button identifiers through window_proc. The chooser commands run file
 * dialogs and show a modal warning when a chosen name cannot be stored.
 */
#include "plugin/GameProfileManage.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/PluginPictures.h"
#include "plugin/ProfileFileDialogs.h"
#include "settings/NameCheck.h"
#include "suite/WarningKinds.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/UiModule.h"
#include "ui/skin/WarningDlg.h"
#include "ui/xml/XmlDocument.h"

#include <utility>

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"NEW_PROFILE";
constexpr SkinItemNames kItems{u"", u"NORMAL", u"OVER", u"DOWN", u""};
constexpr int kTextMargin = 8;

struct Item {
    std::u16string_view key;
    int id;
    bool caption;
};

// Each row gives a skin item, its identifier and whether it shows a caption. Labels use negative
// keys in the button set and are given command identifier 0, which OnCommand ignores.
constexpr Item kItemsTable[] = {
    {u"BUTTON_OK", CGameProfileManage::kOk, true},
    {u"BUTTON_CANCEL", CGameProfileManage::kCancel, true},
    {u"BUTTON_LOADIMAGE", CGameProfileManage::kPicture, false},
    {u"BUTTON_OPENLOADIMAGE", CGameProfileManage::kChoosePicture, false},
    {u"BUTTON_DELETELOADIMAGE", CGameProfileManage::kClearPicture, false},
    {u"BUTTON_PATHEXE1", CGameProfileManage::kProgram, false},
    {u"BUTTON_PATHEXE2", CGameProfileManage::kProgram + 1, false},
    {u"BUTTON_PATHEXE3", CGameProfileManage::kProgram + 2, false},
    {u"BUTTON_OPENEXE1", CGameProfileManage::kChooseProgram, false},
    {u"BUTTON_OPENEXE2", CGameProfileManage::kChooseProgram + 1, false},
    {u"BUTTON_OPENEXE3", CGameProfileManage::kChooseProgram + 2, false},
    {u"BUTTON_DELETEEXE1", CGameProfileManage::kClearProgram, false},
    {u"BUTTON_DELETEEXE2", CGameProfileManage::kClearProgram + 1, false},
    {u"BUTTON_DELETEEXE3", CGameProfileManage::kClearProgram + 2, false},
    // Labels: their captions come from the strings file.
    {u"TEXT_TITLE", -1, true},
    {u"TEXT_NAME", -2, true},
    {u"TEXT_PICTURE", -3, true},
    {u"TEXT_PROGRAMS", -4, true},
};

// "x,y,width,height" of the name field; an empty rectangle when the item is missing.
platform::Rect ParseFieldRect(std::u16string_view text) {
    // Reads four comma-separated integers in order: "10,20,150,24" gives a 150×24 field at
    // (10,20).
    int values[4] = {};
    for (int& value : values) {
        value = platform::leading_int(text);
        const size_t comma = text.find(u',');
        // With no comma left, the rest of the text is dropped, so any later fields read from empty
        // text.
        text.remove_prefix(comma == std::u16string_view::npos ? text.size() : comma + 1);
    }
    return platform::Rect::from_xywh(values[0], values[1], values[2], values[3]);
}

} // namespace

CGameProfileManage::CGameProfileManage(platform::Window* owner,
                                       const std::vector<tagPROFILE_ICONINFO>& list, bool edit)
    : COwnedDialog(owner), list_(list), edit_(edit) {}

CGameProfileManage::~CGameProfileManage() {
    destroy();
}

// Order matters here. The pictures are loaded against the window just made. The dialog takes the
// size of the normal picture. Controls must exist before ShowData writes captions into them.
// CreateDialog also has to come after SetData for edit mode to show the profile.
bool CGameProfileManage::CreateDialog() {
    if (!CreateOwnedWindow(u"Profile")) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, kSection, kItems);
    set_rect(platform::Rect::from_size(pictures_.normal.size()));
    SetUpControls();
    SetUpNameField();
    ShowData();
    FocusWhenShown(name_, kFocusDelayMs);
    return true;
}

void CGameProfileManage::SetUpControls() {
    const SkinSet skins = ButtonSkins(pictures_);
    for (const Item& item : kItemsTable) {
        // Labels and the picture and program slots read from the left; buttons are centred.
        const bool text_slot =
            item.id == kPicture || (item.id >= kProgram && item.id < kProgram + 3);
        const bool left = text_slot || item.id < 0;
        SetUpSkinButton(buttons_.Add(item.id), kSection, item.key, *this, item.caption,
                        left ? kAlignLeft : kAlignCenter, text_slot ? kTextMargin : 0, -1, skins,
                        std::max(item.id, 0));
    }
}

void CGameProfileManage::SetUpNameField() {
    // Without a layout document, the field is created with an empty rectangle.
    CXmlDocument* layout = ModuleOf(*this).skin.buttons;
    const platform::Rect rect =
        layout ? ParseFieldRect(LookupText(*layout, kSection, u"BUTTON_Profilename"))
               : platform::Rect{};
    name_.Create(*this, kNameFieldId, rect);
    name_.SetColors(kNameText, kNameBackground);
    name_.set_max_length(kNameLimit);
    platform::input::set_focus(&name_);
}

void CGameProfileManage::ShowData() {
    // New mode blanks every field whatever data_ holds; only edit mode shows the data.
    name_.set_text(edit_ ? data_.name : std::u16string());
    SetPicture(edit_ ? data_.picture : std::u16string());
    // The number of program slots comes from data_.programs, which the three program identifiers
    // cover.
    for (size_t slot = 0; slot < data_.programs.size(); ++slot) {
        SetProgram(slot, edit_ ? data_.programs[slot] : std::u16string());
    }
}

std::u16string CGameProfileManage::ProgramText(size_t slot) const {
    return Button(kProgram + static_cast<int>(slot)).Caption().text;
}

std::u16string CGameProfileManage::PictureText() const {
    return Button(kPicture).Caption().text;
}

void CGameProfileManage::paint(platform::Canvas& canvas) {
    // Only the background picture is painted here; the controls paint themselves.
    canvas.copy(pictures_.normal, {0, 0});
}

platform::LResult CGameProfileManage::window_proc(uint32_t message, platform::WParam wparam,
                                                  platform::LParam lparam) {
    switch (message) {
    case msg::command:
        // The button identifier is the low word of wparam.
        OnCommand(platform::low_word(wparam));
        return 0;
    default:
        break;
    }
    return COwnedDialog::window_proc(message, wparam, lparam);
}

// The identifier ranges map to slots: 31 is choose-program slot 1, and 42 is clear-program slot 2.
void CGameProfileManage::OnCommand(int id) {
    if (id == kOk) {
        OnOk();
    } else if (id == kCancel) {
        end_modal(kDialogCancel);
    } else if (id == kChoosePicture) {
        ChoosePicture();
    } else if (id == kClearPicture) {
        SetPicture({});
    } else if (id >= kChooseProgram && id < kChooseProgram + 3) {
        ChooseProgram(static_cast<size_t>(id - kChooseProgram));
    } else if (id >= kClearProgram && id < kClearProgram + 3) {
        SetProgram(static_cast<size_t>(id - kClearProgram), {});
    }
}

void CGameProfileManage::OnOk() {
    const std::u16string name = name_.text();
    // An empty name is ignored without a warning, and the dialog stays open.
    if (name.empty()) {
        return;
    }
    // A rejected name leaves data_ unchanged and the dialog open.
    if (const int kind = NameWarning(name); kind != 0) {
        Warn(kind);
        return;
    }
    data_.name = name;
    // The picture and programs are taken from the button captions, which hold the only copy of the
    // edited values.
    data_.picture = PictureText();
    for (size_t slot = 0; slot < data_.programs.size(); ++slot) {
        data_.programs[slot] = ProgramText(slot);
    }
    end_modal(kDialogOk);
}

// The warning a typed name gets, 0 when it is accepted. A change of letter case alone is
// accepted in edit mode.
int CGameProfileManage::NameWarning(const std::u16string& name) const {
    // The storable-name check runs first, so an unusable name gets that warning even when it is
    // also taken.
    if (!settings::IsStorableProfileName(name)) {
        return suite::warning::kNameUnusable;
    }
    const bool taken = edit_ ? settings::IsRenameTaken(list_, data_.name, name)
                             : settings::IsNameListed(list_, name);
    return taken ? suite::warning::kNameExists : 0;
}

void CGameProfileManage::ChoosePicture() {
    const auto chosen = platform::open_file_dialog(PictureDialogOptions(this, PluginFolder(*this)));
    // Cancelling the file dialog leaves the current picture as it was.
    if (!chosen) {
        return;
    }
    const std::u16string name = platform::path::name_of(*chosen);
    // An unusable file name also clears the picture caption, so an earlier valid choice is lost.
    if (!platform::profile::can_hold(name) || !settings::IsUsableName(name)) {
        SetPicture({});
        Warn(suite::warning::kNameUnusable);
        return;
    }
    // Only the file name goes into the caption; the chosen file is copied at once, before OK or
    // Cancel.
    SetPicture(name);
    CopyProfilePicture(*chosen);
}

void CGameProfileManage::ChooseProgram(size_t slot) {
    const auto chosen = platform::open_file_dialog(ProgramDialogOptions(this));
    // A cancelled dialog, or a choice for which ProgramOfChoice yields nothing, clears the slot
    // through value_or.
    const auto program = chosen ? ProgramOfChoice(*chosen) : std::nullopt;
    if (program && !platform::profile::can_hold(*program)) {
        SetProgram(slot, {});
        Warn(suite::warning::kNameUnusable);
        return;
    }
    SetProgram(slot, program.value_or(std::u16string()));
}

void CGameProfileManage::SetProgram(size_t slot, const std::u16string& path) {
    CBitmapBtn& button = Button(kProgram + static_cast<int>(slot));
    button.SetCaption(path);
    // The tooltip carries the same path as the caption.
    button.SetToolTipText(path);
    button.invalidate();
}

void CGameProfileManage::SetPicture(const std::u16string& name) {
    CBitmapBtn& button = Button(kPicture);
    button.SetCaption(name);
    button.invalidate();
}

void CGameProfileManage::Warn(int32_t kind) {
    // DoModal blocks until the warning is dismissed; the warning is then destroyed with this
    // scope.
    CWarningDlg warning(this, kind);
    warning.DoModal();
}
