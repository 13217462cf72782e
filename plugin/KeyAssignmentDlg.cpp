/*
 * Runs the key assignment page: the keyboard is drawn as skinned key buttons, and the user gives
 * the selected key a function. This can be done by a drop on the well, by a click on an empty well
 * to capture keystrokes, or with the three kind buttons. A drop of value 0 on the trash resets the
 * key. Every change is written straight into the working profile's key records (profile_), and
 * Refresh and SelectKey redraw from them. Selection works in two steps: SelectKey moves the
 * highlight and the key's name and picture only when the index changes, while RefreshSelection
 * updates the kind buttons, look and well every time. The modal capture and launch helpers are
 * callables in dialogs_.
 */
#include "plugin/KeyAssignmentDlg.h"

#include "agent/LayoutTables.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/FunctionCatalogue.h"
#include "plugin/FunctionPictures.h"
#include "plugin/LuanchProgram.h"
#include "plugin/MacroList.h"
#include "plugin/PageInfoDlg.h"
#include "plugin/keys/KeyTable.h"
#include "plugin/keys/SingleKey.h"
#include "settings/FactoryMatrix.h"
#include "settings/FunctionCodes.h"
#include "settings/MacroFile.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/WarningKinds.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/WarningDlg.h"
#include "ui/xml/DescriptionFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace msg = platform::msg;
using platform::LParam;
using platform::WParam;

namespace {

constexpr std::u16string_view kSection = u"KEY_ASSIGNMENT";
constexpr std::u16string_view kKeyboardSection = u"KEYBOARD";
constexpr std::u16string_view kKeyboardFile = u"KeyboardButtons.xml";
constexpr std::u16string_view kEnterMask = u"EnterMask.bmp";
// This key index gets its own shaped region in CreateKey.
constexpr int kEnterKey = 70;
// Key buttons carry identifiers from here, by key index.
constexpr int kFirstKeyId = 0x1000;
// Buttons registered with the tab, in this order.
constexpr size_t kFuncIndex = 0;
constexpr size_t kFirstKindIndex = 1;
// Folders deeper than this are not searched for a macro.
constexpr int kMaxSearchDepth = 16;

namespace fs = std::filesystem;

// Depth-first, in the order the file system lists the entries; symbolic links to folders are
// not followed, so a loop cannot trap the search.
std::optional<fs::path> FindMacroFile(const fs::path& folder, const std::u16string& file_name,
                                      int depth) {
    // With the error_code overload, a folder that cannot be read ends that branch without
    // throwing.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // symlink_status does not follow links, so a link to a folder is compared by name like a
        // file.
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_directory(status)) {
            // The macros folder is depth 0, so folders more than 16 levels below it are skipped.
            if (depth < kMaxSearchDepth) {
                if (auto found = FindMacroFile(entry.path(), file_name, depth + 1)) {
                    return found;
                }
            }
        } else if (platform::equals_no_case(
                       platform::path::from_native(entry.path().filename().string()), file_name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::u16string MacroFilePath(const std::u16string& group, const std::u16string& name) {
    const std::u16string file_name = name + u".macro";
    // When a group is given, the path is built without a check; ReadAssignedMacro checks whether
    // the file exists. Without a group, the whole tree is searched, and "" means not found.
    if (!group.empty()) {
        return platform::path::join(platform::path::join(settings::MacrosFolder(), group),
                                    file_name);
    }
    const auto found =
        FindMacroFile(fs::path(platform::path::native(settings::MacrosFolder())), file_name, 0);
    return found ? platform::path::from_native(found->string()) : std::u16string{};
}

bool RunSingleKey(platform::Window& owner, KeyCapture::Events& events, size_t& count,
                  KeyNames& names, CBoardSettingApp& app) {
    CSingleKey dialog(&owner, {&app.Skins(), app.ModuleFolder(), &names});
    // Events and count are written only when the dialog returns 1; otherwise the caller's values
    // stay as they were.
    if (dialog.DoModal() != 1) {
        return false;
    }
    events = dialog.Events();
    count = dialog.KeyCount();
    return true;
}

bool RunLaunchProgram(platform::Window& owner, std::u16string& program, std::u16string& icon) {
    CLuanchProgram dialog(&owner);
    if (dialog.DoModal() != kDialogOk) {
        return false;
    }
    program = dialog.ProgramPath();
    icon = dialog.IconPath();
    return true;
}

int KindOf(const tagBUTTON_INFO& key) {
    const auto kind = static_cast<int>(key.kind);
    // Kinds above 2 count as 0, so the look index kind - 1 stays in the range -1..1.
    return kind <= 2 ? kind : 0;
}

} // namespace

CKeyAssignmentDlg::CKeyAssignmentDlg(CBoardSettingApp& app,
                                     std::shared_ptr<const CFunctionPictures> pictures)
    : CSkinTab(app, kSection), pictures_(std::move(pictures)), names_(app.ModuleFolder()) {
    // The lambda captures this and uses names_ and App(), so it must not be called after the page
    // is gone.
    dialogs_.capture = [this](platform::Window& owner, KeyCapture::Events& events, size_t& count) {
        return RunSingleKey(owner, events, count, names_, App());
    };
    dialogs_.launch = RunLaunchProgram;
}

CKeyAssignmentDlg::~CKeyAssignmentDlg() {
    destroy();
}

void CKeyAssignmentDlg::CreateControls(tagMECHANICAL_SETTING& working) {
    // profile_ must be set before SelectKey(0), which returns at once while it is null. The mask
    // is loaded before ShapePage, and the keyboard description before CreateKeys, which reads its
    // layout.
    profile_ = &working.profile;
    LoadExtraPictures();
    ShapePage();
    LoadDescriptionFile(keyboard_, App().ModuleFolder(), kKeyboardFile);
    CreateKeys();
    CreateWellAndTrash();
    SelectKey(0);
}

void CKeyAssignmentDlg::LoadExtraPictures() {
    const std::u16string folder = SkinFile(u"");
    auto load = [&](std::u16string_view item) {
        return App().Pictures().LoadItem(App().Skins(), folder, kSection, item);
    };
    mask_ = load(kMainSkinItems.mask);
    disabled_ = load(kMainSkinItems.disabled);
    set_ = load(u"MAIN_SET");
}

void CKeyAssignmentDlg::ShapePage() {
    static const platform::Bitmap kNoMask;
    // With no mask, an empty bitmap is used. When no region can be built, an error box is shown
    // and the page keeps its plain rectangle.
    if (std::optional<platform::Region> region = BuildRegionFromMask(mask_ ? *mask_ : kNoMask)) {
        set_region(std::move(region));
    } else {
        platform::message_box(this, u"error");
    }
}

void CKeyAssignmentDlg::CreateKeys() {
    SkinSet skins = Skins();
    // Keys also get the disabled face and the keyboard description as their layout source.
    skins.disabled = disabled_.get();
    skins.layout = &keyboard_;
    for (int index = 0; index < kKeyButtons; ++index) {
        CreateKey(index, skins);
    }
}

void CKeyAssignmentDlg::CreateKey(int index, const SkinSet& skins) {
    CKeyBtn& key = Key(index);
    // Items are one-based: index 0 reads "BUTTON_1".
    const std::u16string item = platform::format(u"BUTTON_%d", index + 1);
    SetUpSkinButton(key, kKeyboardSection, item, *this, false, kAlignCenter, 0, -1, skins,
                    kFirstKeyId + index);
    const platform::Rect place = key.rect();
    if (set_) {
        // The function face is cut from the MAIN_SET picture at the key's place, and only when
        // that picture loaded.
        key.SetFunctionFace(CutFaces({.normal = set_.get()}, place).normal);
    }
    // The layout label names the picture shown beside the key name while this key is selected.
    key_picture_names_[static_cast<size_t>(index)] =
        LayoutLabel(LookupText(keyboard_, kKeyboardSection, item));
    if (index == kEnterKey) {
        ShapeEnterKey(key);
    }
}

// The mask is either the key's own size or the page's, from which the key's place is cut.
void CKeyAssignmentDlg::ShapeEnterKey(CKeyBtn& key) {
    // If the mask is not found, an empty path is loaded; when that gives no picture, the key keeps
    // its rectangular shape.
    const auto mask = App().Pictures().Load(
        platform::path::find_no_case(SkinFile(u""), kEnterMask).value_or(std::u16string{}));
    if (!mask) {
        return;
    }
    std::optional<platform::Region> region = BuildRegionFromMask(*mask);
    if (!region) {
        return;
    }
    // A page-sized mask is shifted into the key's coordinates and clipped to the key: for a key at
    // (300,120), page point (310,125) becomes (10,5). A key-sized mask is used as it is.
    if (mask->size() == rect().size()) {
        region->offset(-key.rect().left, -key.rect().top);
        region = region->intersected(platform::Region(key.client_rect()));
    }
    key.set_region(std::move(region));
}

void CKeyAssignmentDlg::CreateWellAndTrash() {
    AddButton(func_, u"BUTTON_FUNC", kAlignCenter, 0);
    func_.SetCaption({});
    func_.SetDragIdentifier(kFuncTarget);
    // The well accepts drops with values from the first mode-switch code up to the last macro
    // code.
    func_.SetDropRange(settings::kModeSwitch1Code, settings::kLastMacroFunctionCode);
    SkinSet skins = Skins();
    skins.disabled = disabled_.get();
    for (int n = 1; n <= 3; ++n) {
        AddButton(KindButton(n), platform::format(u"BUTTON_FUNC_SEL_%d", n), kAlignCenter, 0);
        // The function kind is disabled for a key without a function: it needs that face too.
        KindButton(n).SetFaces(CutFaces(skins, KindButton(n).rect()));
    }
    SetUpSkinButton(func_text_, kSection, u"BUTTON_FUNC_TEXT", *this, false, kAlignLeft, 0, -1,
                    skins);
    SetUpSkinButton(key_text_, kSection, u"BUTTON_KEY_TEXT", *this, false, kAlignLeft, 0, -1,
                    skins);
    SetUpSkinButton(trash_, kSection, u"BUTTON_TRASH", *this, false, kAlignCenter, 0, -1, skins);
    trash_.SetDragIdentifier(kTrashTarget);
    // The trash accepts drops with values 0 to 6; only 0 resets a key in OnDrop.
    trash_.SetDropRange(0, 6);
}

tagBUTTON_INFO& CKeyAssignmentDlg::SelectedRecord() {
    // This needs profile_ set and selected_ at 0 or above; every caller checks selected_ first.
    return profile_->keys[static_cast<size_t>(selected_)];
}

void CKeyAssignmentDlg::Refresh() {
    if (profile_ == nullptr) {
        return;
    }
    for (int index = 0; index < kKeyButtons; ++index) {
        // Factory kind 0 gives look -1.
        Key(index).SetLook(KindOf(profile_->keys[static_cast<size_t>(index)]) - 1);
    }
    RefreshSelection();
}

void CKeyAssignmentDlg::SelectKey(int index) {
    if (profile_ == nullptr || index < 0 || index >= kKeyButtons) {
        return;
    }
    // Reselecting the same key skips the highlight and name update but still runs
    // RefreshSelection. That is why the edit handlers call SelectKey(selected_) to redraw.
    if (index != selected_) {
        if (selected_ >= 0) {
            Key(selected_).SetSelected(false);
        }
        Key(index).SetSelected(true);
        selected_ = index;
        ShowKeyNameAndPicture(index);
    }
    RefreshSelection();
}

void CKeyAssignmentDlg::ShowKeyNameAndPicture(int index) {
    const KeyLayout layout = LayoutForLanguage(App().Module().strings.Lookup(u"GLOBAL", u"LANG"));
    // The key index maps through the current language's layout table to a matrix position, then to
    // a device code, which is named with the active keyboard map.
    const uint8_t position = agent::LayoutTableOf(layout)[static_cast<size_t>(index)];
    const uint8_t code = settings::kFactoryMatrix[position];
    key_text_.SetCaption(names_.DeviceCodeName(code, *platform::active_keyboard_map()));
    // The old area is taken before the picture is replaced, so both the old and the new areas are
    // repainted when their sizes differ.
    const platform::Rect old_place = KeyPictureRect();
    const std::u16string& name = key_picture_names_[static_cast<size_t>(index)];
    key_picture_.reset();
    if (!name.empty()) {
        const std::u16string keys = SkinFile(u"Keys");
        key_picture_ = App().Pictures().Load(
            platform::path::find_no_case(keys, name).value_or(platform::path::join(keys, name)));
    }
    invalidate(old_place);
    invalidate(KeyPictureRect());
}

platform::Rect CKeyAssignmentDlg::KeyPictureRect() const {
    if (!key_picture_) {
        return {};
    }
    const platform::Size size = key_picture_->size();
    // The picture is right-aligned at kKeyPictureRight but never starts left of
    // kKeyPictureLeftmost. A picture wider than that span overruns to the right, and it is centred
    // vertically on kKeyPictureMiddle.
    const int left = std::max(kKeyPictureLeftmost, kKeyPictureRight - size.width);
    return platform::Rect::from_xywh(left, kKeyPictureMiddle - size.height / 2, size.width,
                                     size.height);
}

// Step 2 of a selection, also for the key already selected: kind buttons, look and well.
void CKeyAssignmentDlg::RefreshSelection() {
    if (selected_ < 0) {
        return;
    }
    const tagBUTTON_INFO& key = SelectedRecord();
    // Kind button 3 is enabled only while the key has a function code.
    KindButton(3).enable(key.functionCode != 0);
    const int kind = KindOf(key);
    Key(selected_).SetLook(kind - 1);
    for (int n = 1; n <= 3; ++n) {
        // Button n is checked when n equals kind + 1, so factory kind 0 checks button 1.
        SetChecked(KindButton(n), n == kind + 1);
    }
    RefreshAssignment();
}

void CKeyAssignmentDlg::RefreshAssignment() {
    const tagBUTTON_INFO& key = SelectedRecord();
    const std::u16string picture = pictures_->AssignmentPicture(key);
    func_.SetPicture(picture.empty() ? nullptr : App().Pictures().Load(picture));
    // A well without a picture stops being a drag source, so an empty well cannot be dragged.
    if (func_.HasPicture()) {
        func_.SetDragSource(kFuncTarget, picture);
    } else {
        func_.EndDragSource();
    }
    func_text_.SetCaption(
        AssignmentText(key, App().Module().strings, names_, *platform::active_keyboard_map()));
}

std::u16string CKeyAssignmentDlg::AssignmentText(const tagBUTTON_INFO& key,
                                                 LanguageStrings& strings, KeyNames& names,
                                                 const platform::KeyboardMap& layout) {
    const int32_t code = key.functionCode;
    if (code == settings::kSingleKeyCode || code == settings::kKeyCombinationCode) {
        std::u16string text;
        // Half of eventCount, capped, gives the number of names: eventCount 6 gives three names
        // joined as "A + B + C".
        const size_t presses = std::min<size_t>(key.eventCount / 2, kMacroEventCount);
        for (size_t i = 0; i < presses; ++i) {
            text += (i == 0 ? u"" : u" + ") + names.DeviceCodeName(key.events[i].b2, layout);
        }
        return text;
    }
    if (code >= settings::kFirstMacroFunctionCode) {
        const std::u16string_view macro = platform::array_text(key.macroName, kMacroNameUnits);
        // A macro with an empty stored name falls back to the function's name.
        if (!macro.empty()) {
            return std::u16string(macro);
        }
    }
    return FunctionName(strings, code);
}

void CKeyAssignmentDlg::OnButton(size_t index) {
    // Tab button 0 is the well; buttons 1 to 3 are kind buttons 1 to 3.
    if (index == kFuncIndex) {
        OnFuncClick();
    } else {
        OnKindButton(static_cast<int>(index - kFirstKindIndex) + 1);
    }
}

// The kind changes alone, so switching back to the function kind restores the function.
void CKeyAssignmentDlg::OnKindButton(int n) {
    if (selected_ < 0) {
        return;
    }
    // Only the kind changes; functionCode is kept.
    SelectedRecord().kind = static_cast<KeyKind>(n - 1);
    SelectKey(selected_);
}

void CKeyAssignmentDlg::OnFuncClick() {
    // A click captures keys only when the well is empty; an assigned well ignores clicks.
    if (selected_ >= 0 && SelectedRecord().functionCode == 0) {
        CaptureSingleKey();
    }
}

int CKeyAssignmentDlg::CountKeys(const std::function<bool(const tagBUTTON_INFO&)>& test) const {
    return static_cast<int>(
        std::count_if(std::begin(profile_->keys), std::end(profile_->keys), test));
}

void CKeyAssignmentDlg::CaptureSingleKey() {
    // The count includes the selected key itself when it already holds a combination.
    const int combinations = CountKeys([](const tagBUTTON_INFO& key) {
        return key.functionCode == settings::kKeyCombinationCode;
    });
    KeyCapture::Events events{};
    size_t count = 0;
    if (combinations >= kMaxCombinationKeys || !dialogs_.capture ||
        !dialogs_.capture(*this, events, count) || count == 0) {
        return;
    }
    tagBUTTON_INFO& key = SelectedRecord();
    // Two events are stored per captured key, capped: three keys give eventCount 6.
    key.eventCount = static_cast<uint8_t>(std::min<size_t>(2 * count, kMacroEventCount));
    std::copy(events.begin(), events.end(), std::begin(key.events));
    // One key gives the single-key code; more give the combination code.
    key.functionCode = count == 1 ? settings::kSingleKeyCode : settings::kKeyCombinationCode;
    key.kind = KeyKind::function;
    SelectKey(selected_);
}

// No redraw happens here; OnDrop calls SelectKey afterwards.
void CKeyAssignmentDlg::AssignValue(int32_t value) {
    if (selected_ < 0) {
        return;
    }
    if (value >= settings::kFirstMacroFunctionCode) {
        AssignMacro(value);
    } else if (value == settings::kLaunchProgramCode) {
        AssignLaunch();
    } else if (value == settings::kSingleKeyCode) {
        CaptureSingleKey();
    } else {
        SelectedRecord().kind = KeyKind::function;
        SelectedRecord().functionCode = value;
    }
}

// A key that holds a macro may take another one even when ten keys hold macros.
void CKeyAssignmentDlg::AssignMacro(int32_t value) {
    tagBUTTON_INFO& key = SelectedRecord();
    const int macro_keys = CountKeys([](const tagBUTTON_INFO& other) {
        return other.kind == KeyKind::function &&
               other.functionCode >= settings::kFirstMacroFunctionCode;
    });
    // The limit warning is shown later, from OnTimer, not from inside this call.
    if (macro_keys >= kMaxMacroKeys && key.functionCode < settings::kFirstMacroFunctionCode) {
        set_timer(kMacroLimitTimer, kMacroLimitDelayMs);
        return;
    }
    const std::vector<std::u16string> names =
        macro_list_ ? macro_list_->MacroNames() : std::vector<std::u16string>{};
    // The value indexes the current list of macro names: kFirstMacroFunctionCode + 2 picks the
    // third name. An index past the end assigns nothing.
    const auto position = static_cast<size_t>(value - settings::kFirstMacroFunctionCode);
    if (position >= names.size()) {
        return;
    }
    // When the macro file cannot be found, the record's macro data is left as it was, but the kind
    // and code are still set.
    ReadAssignedMacro(key, names[position]);
    key.kind = KeyKind::function;
    key.functionCode = value;
}

void CKeyAssignmentDlg::ReadAssignedMacro(tagBUTTON_INFO& key, const std::u16string& name) const {
    // macro_list_ is non-null here, because AssignMacro returns early on an empty name list.
    const std::u16string path = MacroFilePath(macro_list_->CurrentGroup(), name);
    if (path.empty() || !platform::path::file_exists(path)) {
        return;
    }
    MacroRecord record{};
    const int count = settings::ReadMacroFile(path, record);
    // iconPath is copied as a whole array from the file record.
    std::memcpy(key.iconPath, record.iconPath, sizeof key.iconPath);
    key.repeat = record.repeat;
    std::copy(std::begin(record.events), std::end(record.events), std::begin(key.events));
    // The count read is clamped to 0..kMacroEventCount, so a negative result stores no events.
    key.eventCount = static_cast<uint8_t>(std::clamp<int>(count, 0, kMacroEventCount));
    platform::copy_to_array(key.macroName, name);
}

void CKeyAssignmentDlg::AssignLaunch() {
    std::u16string program;
    std::u16string icon;
    if (!dialogs_.launch || !dialogs_.launch(*this, program, icon) || program.empty()) {
        return;
    }
    // The record holds 259 characters: a longer path cut short would start another program.
    if (program.size() >= kTextUnits || icon.size() >= kTextUnits) {
        CWarningDlg warning(this, suite::warning::kNameUnusable);
        warning.DoModal();
        return;
    }
    tagBUTTON_INFO& key = SelectedRecord();
    // Both arrays are cleared first, so nothing of a longer earlier path is left past the new
    // text.
    std::fill(std::begin(key.programPath), std::end(key.programPath), u'\0');
    std::fill(std::begin(key.iconPath), std::end(key.iconPath), u'\0');
    platform::copy_to_array(key.programPath, program);
    platform::copy_to_array(key.iconPath, icon);
    key.kind = KeyKind::function;
    key.functionCode = settings::kLaunchProgramCode;
}

void CKeyAssignmentDlg::ResetSelectedKey() {
    if (selected_ >= 0) {
        // A reset key goes back to factory kind with code 0, which also empties the well.
        SelectedRecord().kind = KeyKind::factory;
        SelectedRecord().functionCode = 0;
    }
}

void CKeyAssignmentDlg::paint(platform::Canvas& canvas) {
    CSkinTab::paint(canvas);
    if (key_picture_) {
        // The key picture is blended over the painted skin at the spot KeyPictureRect gives.
        canvas.blend(*key_picture_, KeyPictureRect().top_left());
    }
}

platform::LResult CKeyAssignmentDlg::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::command:
        if (OnKeyCommand(wparam, lparam)) {
            return 0;
        }
        break;
    case suite::WM_FUNC_DRAG_OVER:
        OnDragOver(wparam, lparam);
        return 0;
    case suite::WM_FUNC_DROP:
        OnDrop(wparam, lparam);
        return 0;
    case suite::WM_FUNC_DRAG_FINISHED:
        // The handle of the source whose drag just ended is kept, so OnKeyCommand can swallow the
        // click that follows.
        finished_drag_source_ = static_cast<uint64_t>(lparam);
        return 0;
    case msg::timer:
        OnTimer(wparam);
        return 0;
    case msg::left_button_down:
        OnBackgroundPress(lparam);
        return 0;
    default:
        break;
    }
    return CSkinTab::window_proc(message, wparam, lparam);
}

// True when the command was handled here: the click that ends a drag is forgotten, and keys
// are selected. Other buttons go on to the tab's own dispatch.
bool CKeyAssignmentDlg::OnKeyCommand(WParam wparam, LParam lparam) {
    // Right-click notifications, flagged in the high word, are passed on to the tab.
    if (((wparam >> 16) & 0xFFFF) == kRightClickNotifyCode) {
        return false;
    }
    const auto from = static_cast<uint64_t>(lparam);
    if (finished_drag_source_ != 0 && from == finished_drag_source_) {
        App().Popups().SetMenu(nullptr);
        finished_drag_source_ = 0;
        return true;
    }
    // The low word less kFirstKeyId gives the key index; the handle check ensures the command
    // really came from that key button.
    const int index = static_cast<int>(wparam & 0xFFFF) - kFirstKeyId;
    if (index < 0 || index >= kKeyButtons || Key(index).handle().value != from) {
        return false;
    }
    App().Popups().SetMenu(nullptr);
    SelectKey(index);
    return true;
}

void CKeyAssignmentDlg::OnDragOver(WParam wparam, LParam target) {
    // A drag-over that repeats the last value and target is ignored.
    if (wparam == last_drag_over_ && target == last_drag_target_) {
        return;
    }
    last_drag_over_ = wparam;
    last_drag_target_ = target;
    if (target == kTrashTarget) {
        // The trash is highlighted for any drag-over value other than 1.
        trash_hot_ = wparam != 1;
        trash_.SetCheck(trash_hot_);
    }
}

void CKeyAssignmentDlg::OnDrop(WParam value, LParam target) {
    // The source's own end of the drag comes first, as a short pause lets it.
    platform::current_clock().sleep_ms(kDropDelayMs);
    last_drag_over_ = 0;
    // Clearing these makes the next drag's first drag-over count as new.
    last_drag_target_ = -1;
    if (target == kFuncTarget) {
        AssignValue(static_cast<int32_t>(value));
        SelectKey(selected_);
    } else if (target == kTrashTarget) {
        // Only value 0 resets the key; any drop on the trash clears its highlight.
        if (value == 0) {
            ResetSelectedKey();
            SelectKey(selected_);
        }
        trash_hot_ = false;
        trash_.SetCheck(false);
    }
}

void CKeyAssignmentDlg::OnTimer(WParam id) {
    if (id != kMacroLimitTimer) {
        return;
    }
    // The timer is killed before the modal warning, so it fires only once per limit hit.
    kill_timer(kMacroLimitTimer);
    CWarningDlg warning(this, suite::warning::kMacroKeyLimit);
    warning.DoModal();
}

void CKeyAssignmentDlg::OnBackgroundPress(LParam lparam) {
    if (parent() == nullptr) {
        return;
    }
    // The press is turned from client to screen coordinates and posted to the parent as a caption
    // hit, so a press on the background moves the parent window.
    const platform::Point at = platform::point_of(lparam) + screen_rect().top_left();
    parent()->post(msg::non_client_left_button_down, CPageInfoDlg::kCaptionHit,
                   platform::pack_point(at));
}
