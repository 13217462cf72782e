#include "plugin/macros/NEWMACRONAME.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/window/ControlLook.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/PluginPictures.h"
#include "plugin/keys/HookLibrary.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/keys/KeyTable.h"
#include "plugin/macros/MacroLibrary.h"
#include "settings/MacroFile.h"
#include "settings/NameCheck.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "suite/WarningKinds.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/WarningDlg.h"

#include <algorithm>
#include <filesystem>

namespace msg = platform::msg;
using Delay = MacroRecorder::DelayMode;
using Mouse = MacroRecorder::MouseMode;
using Start = MacroRecorder::StartMode;
using settings::PlaybackMode;

namespace {

constexpr std::u16string_view kSection = u"MACRO_DLG";
constexpr uint32_t kFieldText = 0xFFFFFF;
constexpr uint32_t kFieldBackground = 0x2A2420;
// Where the in-place editor opens over a row, from the list's left edge.
constexpr int kFirstValueLeft = 195;
constexpr int kSecondValueLeft = 242;
constexpr int kSecondValueFrom = 241;
constexpr int kValueWidth = 50;
constexpr int64_t kValueMinimum = -9999;
constexpr int64_t kValueMaximum = settings::kMaxDelayMs;
constexpr int64_t kRepeatMaximum = 0xFFFF;
constexpr uint32_t kLeftDown = 0x201;
constexpr uint32_t kLeftUp = 0x202;

struct Item {
    std::u16string_view key;
    int id;
    bool caption;
};

constexpr Item kItems[] = {
    {u"BUTTON_OK", CNEWMACRONAME::kOk, true},
    {u"BUTTON_CANCEL", CNEWMACRONAME::kCancel, true},
    {u"BUTTON_MACROICON", CNEWMACRONAME::kMacroIcon, false},
    {u"BUTTON_PLAYBACK_1", CNEWMACRONAME::kPlayback, true},
    {u"BUTTON_PLAYBACK_2", CNEWMACRONAME::kPlayback + 1, true},
    {u"BUTTON_PLAYBACK_3", CNEWMACRONAME::kPlayback + 2, true},
    {u"BUTTON_PLAYBACK_4", CNEWMACRONAME::kPlayback + 3, true},
    {u"BUTTON_NONEMOUSE", CNEWMACRONAME::kNoMouse, true},
    {u"BUTTON_ABRMOUSE", CNEWMACRONAME::kAbsoluteMouse, true},
    {u"BUTTON_ROTOMOUSE", CNEWMACRONAME::kRelativeMouse, true},
    {u"BUTTON_RECOEDDELAY", CNEWMACRONAME::kRecordedDelay, true},
    {u"BUTTON_DELAYTO", CNEWMACRONAME::kFixedDelay, true},
    {u"BUTTON_NONEDELAY", CNEWMACRONAME::kNoDelay, true},
    {u"BUTTON_RECOED", CNEWMACRONAME::kRecord, true},
    {u"BUTTON_INSERTDELAY", CNEWMACRONAME::kInsertDelay, true},
    {u"BUTTON_DELETE", CNEWMACRONAME::kDelete, true},
    {u"BUTTON_DEL_ALL", CNEWMACRONAME::kDeleteAll, true},
    {u"BUTTON_START_BEFORE", CNEWMACRONAME::kStartBefore, true},
    {u"BUTTON_START_AFTER", CNEWMACRONAME::kStartAfter, true},
    {u"BUTTON_TEXT", CNEWMACRONAME::kRepeatLabel, true},
    // Labels: their captions come from the strings file.
    {u"TEXT_TITLE", -1, true},
    {u"TEXT_NAME", -2, true},
    {u"TEXT_PLAYBACK", -3, true},
    {u"TEXT_MOUSE", -4, true},
    {u"TEXT_DELAY", -5, true},
    {u"TEXT_STEPS", -6, true},
};

// The controls a recording disables and enables again.
constexpr int kRecordingLocks[] = {CNEWMACRONAME::kNoMouse,       CNEWMACRONAME::kAbsoluteMouse,
                                   CNEWMACRONAME::kRelativeMouse, CNEWMACRONAME::kRecordedDelay,
                                   CNEWMACRONAME::kFixedDelay,    CNEWMACRONAME::kNoDelay,
                                   CNEWMACRONAME::kStartBefore,   CNEWMACRONAME::kStartAfter};

bool IsLabel(int id) {
    return id < 0 || id == CNEWMACRONAME::kRepeatLabel;
}

} // namespace

CNEWMACRONAME::CNEWMACRONAME(platform::Window* owner, const MacroLibrary& library, KeyNames& names,
                             MacroEditorSetup setup)
    : COwnedDialog(owner), library_(library), names_(names), setup_(std::move(setup)) {}

CNEWMACRONAME::~CNEWMACRONAME() {
    rename_.reset();
    destroy();
    RemoveHooks();
}

bool CNEWMACRONAME::CreateDialog() {
    if (!CreateOwnedWindow(suite::kMacroEditorTitle)) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, kSection, kMainSkinItems);
    record_shine_ = LoadPluginPicture(*this, u"RecordShine.jpg");
    set_rect(platform::Rect::from_size(pictures_.normal.size()));
    hook_ = std::make_unique<HookLibrary>(PluginFolder(*this));
    SetUpControls();
    SetUpFields();
    if (setup_.icon_path.empty()) {
        setup_.icon_path = platform::path::join(PluginFolder(*this), u"Skins/res/93-1.bmp");
    }
    ShowIcon();
    if (setup_.edit) {
        name_.set_text(setup_.name);
        LoadMacro();
        ApplySavedModes();
    }
    ShowModes();
    UpdateEditButtons();
    FocusWhenShown(name_, kFocusDelayMs);
    return true;
}

void CNEWMACRONAME::SetUpControls() {
    const SkinSet skins = ButtonSkins(pictures_);
    for (const Item& item : kItems) {
        SetUpSkinButton(buttons_.Add(item.id), kSection, item.key, *this, item.caption,
                        IsLabel(item.id) ? kAlignLeft : kAlignCenter, 0, -1, skins,
                        std::max(item.id, 0));
    }
    record_faces_ = Button(kRecord).Faces();
    const platform::Rect list = LookupButtonLayout(*this, skins, kSection, u"MACRO_DISPLAY").rect;
    list_.Create(*this, kStepList, list);
    list_.show(false);
}

void CNEWMACRONAME::SetUpFields() {
    const SkinSet skins{.normal = &pictures_.normal};
    const std::pair<CClrEdit*, std::u16string_view> fields[] = {{&name_, u"EDIT_MACRONAME"},
                                                                {&repeat_, u"EDIT_REPEATTIMES"},
                                                                {&delay_, u"EDIT_DELAYTIMES"}};
    int id = kNameField;
    for (const auto& [field, item] : fields) {
        field->Create(*this, id++, LookupButtonLayout(*this, skins, kSection, item).rect);
        field->SetColors(kFieldText, kFieldBackground);
        field->set_max_length(field == &name_ ? kNameLimit : kNumberLimit);
        field->set_digits_only(field != &name_);
    }
    repeat_.set_text(u"1");
    delay_.set_text(u"40");
}

// The choices saved by the last OK: "Delay" 0 or 3 means no delays, 2 the fixed delay, anything
// else recorded delays; "Type" 2 and 3 the absolute and relative movements, anything else none.
void CNEWMACRONAME::ApplySavedModes() {
    const int32_t delay = setup_.saved.delay;
    recorder_.delay_mode = (delay == 0 || delay == 3) ? Delay::none
                           : delay == 2               ? Delay::fixed
                                                      : Delay::recorded;
    const int32_t mouse = setup_.saved.mouse;
    recorder_.mouse_mode = mouse == 2   ? Mouse::absolute
                           : mouse == 3 ? Mouse::relative
                                        : Mouse::buttons;
    playback_choice_ = setup_.saved.playback;
}

void CNEWMACRONAME::LoadMacro() {
    const std::u16string path = library_.MacroPath(setup_.group, setup_.name);
    MacroRecord record{};
    if (path.empty() || !platform::path::file_exists(path)) {
        return;
    }
    settings::ReadMacroFile(path, record);
    MacroSteps::Area area{};
    std::copy(std::begin(record.events), std::end(record.events), area.begin());
    steps_.Load(area);
    const settings::Playback playback = settings::PlaybackFor(record.repeat);
    playback_ = playback.mode;
    if (playback.mode == PlaybackMode::mode2) {
        repeat_.set_text(platform::format(u"%d", playback.count));
    }
    RebuildList(-1);
}

void CNEWMACRONAME::ShowIcon() {
    CBitmapBtn& icon = Button(kMacroIcon);
    const platform::Bitmap picture = platform::load_bitmap(setup_.icon_path);
    platform::Bitmap face(icon.rect().size());
    if (!picture.is_empty()) {
        platform::Canvas canvas(face);
        canvas.stretch(picture, picture.bounds(), face.bounds());
    }
    icon.SetFaces({face, face, face, face});
    icon.invalidate();
}

void CNEWMACRONAME::paint(platform::Canvas& canvas) {
    canvas.copy(pictures_.normal, {0, 0});
}

bool CNEWMACRONAME::pre_translate_message(const platform::Message& message) {
    // While a value is edited in place, Enter and Escape end that edit.
    if (rename_ && !rename_->Closed()) {
        return Window::pre_translate_message(message);
    }
    return COwnedDialog::pre_translate_message(message);
}

platform::LResult CNEWMACRONAME::window_proc(uint32_t message, platform::WParam wparam,
                                             platform::LParam lparam) {
    switch (message) {
    case msg::command:
        OnCommand(platform::low_word(wparam), platform::high_word(wparam));
        return 0;
    case suite::kMsgHookKey:
        OnHookKey(wparam, lparam);
        return 0;
    case suite::kMsgHookMouseButton:
        OnHookMouse(wparam);
        return 0;
    case CRename::kClosed:
        OnValueEdited(wparam);
        return 0;
    case kRefreshButtons:
    case kRefreshButtonsToo:
        UpdateEditButtons();
        return 0;
    case msg::timer:
        if (wparam == kBlinkTimer) {
            Blink();
            return 0;
        }
        break;
    case msg::destroy:
        RemoveHooks();
        break;
    default:
        break;
    }
    return COwnedDialog::window_proc(message, wparam, lparam);
}

void CNEWMACRONAME::OnCommand(int id, int code) {
    if (id == kStepList) {
        if (code == platform::notify::double_clicked) {
            OnDoubleClick();
        }
        UpdateEditButtons();
        return;
    }
    if (id >= kPlayback && id < kPlayback + 4) {
        SetPlayback(static_cast<PlaybackMode>(id - kPlayback + 1));
    } else if (id >= kNoMouse && id <= kRelativeMouse) {
        SetMouseMode(static_cast<Mouse>(id - kNoMouse + 1));
    } else if (id >= kRecordedDelay && id <= kNoDelay) {
        constexpr Delay kDelayModes[] = {Delay::recorded, Delay::fixed, Delay::none};
        SetDelayMode(kDelayModes[id - kRecordedDelay]);
    } else if (id == kStartBefore || id == kStartAfter) {
        ToggleStart(id == kStartBefore ? Start::before : Start::after);
    } else {
        RunCommand(id);
    }
}

// The buttons that each run one action of their own.
void CNEWMACRONAME::RunCommand(int id) {
    using Action = void (CNEWMACRONAME::*)();
    struct Command {
        int id;
        Action action;
    };
    static constexpr Command kCommands[] = {
        {kOk, &CNEWMACRONAME::OnOk},
        {kCancel, &CNEWMACRONAME::OnCancel},
        {kMacroIcon, &CNEWMACRONAME::ChooseIcon},
        {kRecord, &CNEWMACRONAME::ToggleRecording},
        {kInsertDelay, &CNEWMACRONAME::InsertDelay},
        {kDelete, &CNEWMACRONAME::DeleteRow},
        {kDeleteAll, &CNEWMACRONAME::DeleteAll},
    };
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.action)();
            return;
        }
    }
}

void CNEWMACRONAME::OnCancel() {
    end_modal(kDialogCancel);
}

int64_t CNEWMACRONAME::FieldNumber(const CClrEdit& field) const {
    return platform::leading_int(field.text());
}

void CNEWMACRONAME::OnOk() {
    if (recorder_.Recording()) {
        StopRecording();
    }
    WriteMacroEditorModes({static_cast<int32_t>(recorder_.mouse_mode),
                           static_cast<int32_t>(recorder_.delay_mode), playback_choice_});
    const std::u16string name = name_.text();
    if (!name.empty()) {
        if (!settings::IsUsableName(name)) {
            CWarningDlg(this, suite::warning::kNameUnusable).DoModal();
            return;
        }
        if (!setup_.edit && platform::path::file_exists(library_.MacroPath(setup_.group, name))) {
            CWarningDlg(this, suite::warning::kNameExists).DoModal();
            return;
        }
        SaveMacro(name);
    }
    end_modal(kDialogOk);
}

// The old file goes first so that a renamed macro leaves no copy under its old name. An edited
// macro whose steps were all deleted loses its file.
void CNEWMACRONAME::SaveMacro(const std::u16string& name) {
    if (steps_.Count() == 0 && !setup_.edit) {
        return;
    }
    if (setup_.edit) {
        std::error_code error;
        std::filesystem::remove(
            platform::path::native(library_.MacroPath(setup_.group, setup_.name)), error);
    }
    if (steps_.Count() == 0) {
        return;
    }
    const std::u16string path = library_.MacroPath(setup_.group, name);
    MacroRecord record{};
    const auto count =
        static_cast<uint16_t>(std::clamp<int64_t>(FieldNumber(repeat_), 0, kRepeatMaximum));
    record.repeat = settings::ReaptTimesFor({playback_, count});
    platform::copy_to_array(record.filePath, path);
    platform::copy_to_array(record.iconPath, setup_.icon_path);
    std::ranges::copy(steps_.Events(), record.events);
    settings::WriteMacroFile(record, path);
}

void CNEWMACRONAME::ChooseIcon() {
    platform::FileDialogOptions options;
    options.title = u"Choose a picture";
    options.filters = {{u"Layer Files (*.BMP;*.JPG)", {u"*.bmp", u"*.JPG"}}};
    options.folder = platform::path::join(PluginFolder(*this), u"Skins/res_region/");
    options.default_extension = u"bmp";
    options.owner = this;
    if (const auto chosen = platform::open_file_dialog(options)) {
        setup_.icon_path = *chosen;
        ShowIcon();
    }
}

void CNEWMACRONAME::SetPlayback(PlaybackMode mode) {
    playback_ = mode;
    playback_choice_ = static_cast<int32_t>(mode);
    ShowModes();
}

void CNEWMACRONAME::SetMouseMode(Mouse mode) {
    recorder_.mouse_mode = mode;
    ShowModes();
}

void CNEWMACRONAME::SetDelayMode(Delay mode) {
    recorder_.delay_mode = mode;
    ShowModes();
}

void CNEWMACRONAME::ToggleStart(Start mode) {
    recorder_.start_mode = recorder_.start_mode == mode ? Start::replace : mode;
    ShowModes();
}

// Shows which mode of each kind is chosen, and enables the fields the modes use.
void CNEWMACRONAME::ShowModes() {
    for (int mode = 1; mode <= 4; ++mode) {
        Button(kPlayback + mode - 1).SetCheck(static_cast<int>(playback_) == mode);
    }
    Button(kNoMouse).SetCheck(recorder_.mouse_mode == Mouse::buttons);
    Button(kAbsoluteMouse).SetCheck(recorder_.mouse_mode == Mouse::absolute);
    Button(kRelativeMouse).SetCheck(recorder_.mouse_mode == Mouse::relative);
    Button(kRecordedDelay).SetCheck(recorder_.delay_mode == Delay::recorded);
    Button(kFixedDelay).SetCheck(recorder_.delay_mode == Delay::fixed);
    Button(kNoDelay).SetCheck(recorder_.delay_mode == Delay::none);
    Button(kStartBefore).SetCheck(recorder_.start_mode == Start::before);
    Button(kStartAfter).SetCheck(recorder_.start_mode == Start::after);
    if (!recorder_.Recording()) {
        const bool counted = playback_ == PlaybackMode::mode2;
        repeat_.enable(counted);
        Button(kRepeatLabel).enable(counted);
        delay_.enable(recorder_.delay_mode == Delay::fixed);
    }
    buttons_.Invalidate();
}

void CNEWMACRONAME::ToggleRecording() {
    if (recorder_.Recording()) {
        StopRecording();
    } else {
        StartRecording();
    }
}

void CNEWMACRONAME::StartRecording() {
    if (name_.text().empty()) {
        CWarningDlg(this, suite::warning::kMacroNameRequired).DoModal();
        return;
    }
    EnableRecordingControls(false);
    recorder_.fixed_delay_ms = FieldNumber(delay_);
    recorder_.Start();
    shine_ = false;
    set_timer(kBlinkTimer, kBlinkMs);
    hook_->EnableHook(true);
    hook_->EnableMouseHook(true);
    hook_->InstallHook(*this);
    hook_->InstallMouseHook(*this);
    hook_->EnableHook(true);
    hook_->EnableMouseHook(true);
    hooked_ = true;
    RebuildList(list_.selected_row());
}

void CNEWMACRONAME::StopRecording() {
    if (hooked_) {
        for (int round = 0; round < 2; ++round) {
            hook_->EnableHook(false);
            hook_->EnableMouseHook(false);
        }
        hook_->RemoveHook();
        hook_->RemoveMouseHook();
        hooked_ = false;
    }
    kill_timer(kBlinkTimer);
    shine_ = true;
    Blink();
    recorder_.Stop();
    EnableRecordingControls(true);
    UpdateEditButtons();
}

void CNEWMACRONAME::RemoveHooks() {
    if (hooked_ && hook_) {
        hook_->EnableHook(false);
        hook_->EnableMouseHook(false);
        hook_->RemoveHook();
        hook_->RemoveMouseHook();
        hooked_ = false;
    }
}

void CNEWMACRONAME::EnableRecordingControls(bool enabled) {
    for (const int id : kRecordingLocks) {
        Button(id).enable(enabled);
    }
    for (CClrEdit* field : {&name_, &repeat_, &delay_}) {
        field->enable(enabled);
    }
    for (const int id : {kInsertDelay, kDelete, kDeleteAll}) {
        Button(id).enable(enabled);
    }
}

// The record button alternates with its lit picture once a second while recording.
void CNEWMACRONAME::Blink() {
    shine_ = !shine_;
    CBitmapBtn& record = Button(kRecord);
    ButtonFaces faces = record_faces_;
    if (shine_ && !record_shine_.is_empty()) {
        faces.normal = faces.over = faces.down = record_shine_;
    }
    record.SetFaces(std::move(faces));
    record.invalidate();
}

void CNEWMACRONAME::OnHookKey(platform::WParam virtual_key, platform::LParam flags) {
    const auto key = static_cast<uint32_t>(virtual_key);
    const auto key_flags = static_cast<uint32_t>(flags);
    const uint8_t code = HookKeyToDeviceCode(key, key_flags, *platform::active_keyboard_map());
    Recorded(recorder_.OnKey(key, key_flags, code, platform::current_clock().now_ms(),
                             list_.selected_row()));
}

void CNEWMACRONAME::OnHookMouse(platform::WParam message) {
    const auto mouse = static_cast<uint32_t>(message);
    const platform::Point point = platform::screen_pointer();
    // The click that stops the recording is not part of the macro.
    if ((mouse == kLeftDown || mouse == kLeftUp) && Button(kRecord).screen_rect().contains(point)) {
        return;
    }
    Recorded(
        recorder_.OnMouse(mouse, point, platform::current_clock().now_ms(), list_.selected_row()));
}

void CNEWMACRONAME::Recorded(std::optional<int> row) {
    if (row) {
        RebuildList(*row);
    }
}

void CNEWMACRONAME::RebuildList(int selected) {
    const int top = list_.top_row();
    list_.clear_rows();
    const auto name_of = [this](uint8_t code) {
        return names_.DeviceCodeName(code, *platform::active_keyboard_map());
    };
    for (int row = 0; row < steps_.RowCount(); ++row) {
        list_.add_row(steps_.RowText(row, name_of), steps_.RowKind(row));
    }
    list_.select_row(std::min(selected, list_.row_count() - 1));
    list_.set_top_row(std::max(top, list_.selected_row() - list_.visible_rows() + 1));
    list_.show(true);
    list_.invalidate();
    UpdateEditButtons();
}

void CNEWMACRONAME::UpdateEditButtons() {
    const bool idle = !recorder_.Recording();
    const bool selected = list_.selected_row() >= 0;
    Button(kInsertDelay).enable(idle && selected);
    Button(kDelete).enable(idle && selected);
    Button(kDeleteAll).enable(idle && list_.row_count() > 0);
}

void CNEWMACRONAME::InsertDelay() {
    const int row = list_.selected_row();
    if (steps_.InsertDelay(row, FieldNumber(delay_))) {
        // The selection stays on the step, now below its new pause.
        RebuildList(row + 1);
    }
}

void CNEWMACRONAME::DeleteRow() {
    const int row = list_.selected_row();
    const int removed = steps_.DeleteRow(row);
    if (removed == 0) {
        return;
    }
    const int rows = steps_.RowCount();
    RebuildList(row < rows ? row : std::min(row - removed, rows - 1));
}

// Only the list empties; the file changes on OK, so Cancel keeps the saved macro.
void CNEWMACRONAME::DeleteAll() {
    steps_.Clear();
    RebuildList(-1);
}

void CNEWMACRONAME::OnDoubleClick() {
    const int row = list_.selected_row();
    const uint32_t kind = steps_.RowKind(row) & 0xFFFF;
    if (kind != MacroSteps::kDelayRow && kind != MacroSteps::kMovementRow) {
        return;
    }
    const bool movement = kind == MacroSteps::kMovementRow;
    const int click_x = platform::input::pointer().x - list_.screen_rect().left;
    value_vertical_ = movement && click_x >= kSecondValueFrom;
    const platform::Rect cell = list_.cell_rect(row, 0);
    const int left = list_.rect().left + (value_vertical_ ? kSecondValueLeft : kFirstValueLeft);
    const platform::Rect place =
        platform::Rect::from_xywh(left, list_.rect().top + cell.top, kValueWidth, cell.height());
    rename_ = std::make_unique<CRename>();
    rename_->SetNumberMode(true);
    rename_->SetSignedMode(movement && !steps_.IsAbsoluteRow(row));
    rename_->SetRange(kValueMinimum, kValueMaximum);
    rename_->Open(*this, place, platform::format(u"%d", steps_.RowValue(row, value_vertical_)),
                  kNumberLimit);
}

void CNEWMACRONAME::OnValueEdited(platform::WParam editor) {
    if (!rename_ || editor != reinterpret_cast<platform::WParam>(rename_.get())) {
        return;
    }
    const int64_t value = rename_->Value();
    rename_.reset();
    const int row = list_.selected_row();
    const bool delay = (steps_.RowKind(row) & 0xFFFF) == MacroSteps::kDelayRow;
    if (!steps_.ApplyValue(row, value_vertical_, value)) {
        return;
    }
    RebuildList(row);
    if (delay) {
        const int32_t ms = steps_.RowValue(row, false);
        list_.set_cell(row, 0, platform::format(u"Delay time %d MS", ms));
    }
}
