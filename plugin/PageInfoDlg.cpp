/*
 * Runs the settings page of one device: a skinned, mask-shaped window with its buttons, the mode
 * colour bars, the profile picture and three tabs plus a function list. Create reads the settings,
 * decodes the page pictures, makes the function list and the current tab, and shows the current
 * mode. The other tabs wait in waiting_ until ShowPage posts kMakeWaitingTabs or ShowTab needs
 * one. Button commands, messages from the agent and the hub, and the profile list's pick all end
 * in settings_ changes followed by SelectMode or a tab refresh. Apply commits the working settings
 * and waits for the agent to answer the upload.
 */
#include "plugin/PageInfoDlg.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/system/Shell.h"
#include "platform/window/Dispatch.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/DlgLoading.h"
#include "plugin/MacroNameMenu.h"
#include "plugin/ManageModeProfile.h"
#include "plugin/RectText.h"
#include "settings/ConfigFile.h"
#include "settings/NameCheck.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "ui/controls/FileUtilities.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/WarningDlg.h"

#include <filesystem>
#include <vector>

namespace msg = platform::msg;
using platform::LParam;
using platform::WParam;

namespace {

constexpr std::u16string_view kSection = u"MAIN";
// The warning asking whether unsaved changes are applied.
constexpr int32_t kUnsavedWarning = 9;
// The warning telling that the keyboard did not answer an Apply in time.
constexpr int32_t kNoAnswerWarning = 11;
// The tabs' place inside the page.
constexpr platform::Point kTabOrigin{202, 48};

// One button's skin key, whether it shows a caption, its alignment and the margin passed with that
// alignment.
struct ButtonEntry {
    std::u16string_view item;
    bool caption;
    int alignment;
    int margin;
};

// In the order of PageButton.
constexpr ButtonEntry kButtonEntrys[] = {
    {u"BUTTON_MIN", false, kAlignCenter, 0},      {u"BUTTON_CLOSE", false, kAlignCenter, 0},
    {u"BUTTON_OK", true, kAlignCenter, 0},        {u"BUTTON_CANCEL", true, kAlignCenter, 0},
    {u"BUTTON_APPLY", true, kAlignCenter, 0},     {u"BUTTON_ICON", true, kAlignLeft, 34},
    {u"BUTTON_MANAGE", true, kAlignCenter, 0},    {u"BUTTON_MODE_1", true, kAlignCenter, 0},
    {u"BUTTON_MODE_2", true, kAlignCenter, 0},    {u"BUTTON_MODE_3", true, kAlignCenter, 0},
    {u"BUTTON_PROFILE", true, kAlignLeft, 12},    {u"BUTTON_PERFORMANCE", true, kAlignCenter, 0},
    {u"BUTTON_ASSIGN", true, kAlignCenter, 0},    {u"BUTTON_LIGHT", true, kAlignCenter, 0},
    {u"BUTTON_PREVIOUS", false, kAlignCenter, 0}, {u"BUTTON_NEXT", false, kAlignCenter, 0},
};
static_assert(std::size(kButtonEntrys) == static_cast<size_t>(PageButton::count));

// The mode colour bars in page coordinates, one per mode; PaintColourBars indexes them by mode
// number.
constexpr platform::Rect kColourBars[] = {
    {5, 174, 68, 186}, {72, 174, 134, 186}, {138, 174, 200, 186}};

// Takes away half of the component, rounded down to a multiple of five: 200 gives 200 - 5 * 20 =
// 100, 255 gives 255 - 125 = 130, and anything below 10 stays as it is.
uint8_t Dim(uint8_t component) {
    return static_cast<uint8_t>(component - 5 * (component / 10));
}

// The slot of a tab (performance, key assignment or lighting) in a tab set.
std::unique_ptr<IPageTab>& TabSlot(PageTabSet& set, int tab) {
    // Any tab value that is neither performance nor lighting maps to the assignment slot.
    switch (tab) {
    case CPageInfoDlg::kTabPerformance:
        return set.performance;
    case CPageInfoDlg::kTabLighting:
        return set.lighting;
    default:
        return set.assignment;
    }
}

void ShowTabWindow(IPageTab* tab, bool visible) {
    if (tab != nullptr) {
        tab->Show(visible);
    }
}

void RefreshTab(IPageTab* tab) {
    if (tab != nullptr) {
        tab->Refresh();
    }
}

} // namespace

// The current mode's bar keeps the profile colour; the others are dimmed with full opacity.
platform::Color ModeBarColor(uint32_t profile_color, bool current) {
    const platform::Color color = platform::Color::from_colorref(profile_color);
    return current ? color : platform::Color{Dim(color.r), Dim(color.g), Dim(color.b), 255};
}

CPageInfoDlg::CPageInfoDlg(CBoardSettingApp& app, PageTabSet tabs)
    : app_(app), tabs_(std::move(tabs)) {}

CPageInfoDlg::~CPageInfoDlg() {
    destroy();
}

// The steps run in this order because LoadPictures prefetches for the current tab while it still
// sits in tabs_, before CreateTabs moves it, ApplySkin needs the mask, and SelectMode refreshes
// buttons ApplySkin made.
bool CPageInfoDlg::Create(platform::Window& host) {
    set_module(&app_.Module());
    if (!create(&host, suite::kSettingsPageTitle, {0, 0, 0, 0}, false)) {
        return false;
    }
    Load();
    LoadPictures();
    CreateTabs();
    ApplySkin();
    SelectMode(settings_.Mode());
    StartTrayProgram();
    return true;
}

void CPageInfoDlg::CreateTabs() {
    // The function list is always made at once; only the three tabs can be made late.
    if (tabs_.function_list) {
        tabs_.function_list->Create(*this, settings_.Working());
    }
    for (int tab : {kTabPerformance, kTabAssignment, kTabLighting}) {
        // All three tabs are parked in waiting_, then only the current one is made and moved back.
        TabSlot(waiting_, tab) = std::move(TabSlot(tabs_, tab));
    }
    MakeWaitingTab(current_tab_);
}

void CPageInfoDlg::ShowPage() {
    show(true);
    // The other tabs are made from a posted message, so they are built only after the page is
    // shown.
    platform::post_message(handle(), kMakeWaitingTabs);
}

// A tab made late is set up as if it had been there from the start: placed, refreshed, and shown
// only when it is the current tab.
void CPageInfoDlg::MakeWaitingTab(int tab) {
    std::unique_ptr<IPageTab>& waiting = TabSlot(waiting_, tab);
    if (!waiting) {
        return;
    }
    // The tab goes back into tabs_ whether or not Create succeeded; a tab already made has an
    // empty waiting slot and returns early.
    if (waiting->Create(*this, settings_.Working())) {
        waiting->MoveTo(kTabOrigin);
        waiting->Refresh();
        waiting->Show(tab == current_tab_);
    }
    TabSlot(tabs_, tab) = std::move(waiting);
}

void CPageInfoDlg::MakeWaitingTabs() {
    // Only tabs still waiting are prefetched; MakeWaitingTab skips those already made. The page's
    // own section is left out, since LoadPictures has already decoded it.
    const int tabs[] = {kTabPerformance, kTabAssignment, kTabLighting};
    std::vector<IPageTab*> waiting;
    for (int tab : tabs) {
        if (IPageTab* slot = TabSlot(waiting_, tab).get()) {
            waiting.push_back(slot);
        }
    }
    PrefetchPictures(waiting, false);
    for (int tab : tabs) {
        MakeWaitingTab(tab);
    }
}

// On a first page of the process decoding is most of the time to its first frame.
void CPageInfoDlg::PrefetchPictures(const std::vector<IPageTab*>& tabs, bool page_too) {
    // Collects the picture paths of every skin section the page and the given tabs use, then hands
    // them to the picture cache in one Prefetch call.
    const std::u16string folder = platform::path::join(app_.ModuleFolder(), u"Skins");
    std::vector<std::u16string_view> sections;
    if (page_too) {
        sections.push_back(kSection);
    }
    for (const IPageTab* tab : tabs) {
        const std::vector<std::u16string_view> more = tab->SkinSections();
        sections.insert(sections.end(), more.begin(), more.end());
    }
    std::vector<std::u16string> paths;
    for (std::u16string_view section : sections) {
        const std::vector<std::u16string> more = SectionPicturePaths(app_.Skins(), folder, section);
        paths.insert(paths.end(), more.begin(), more.end());
    }
    app_.Pictures().Prefetch(paths);
}

// The page's pictures, and those of the function list and the current tab, decoded side by side.
void CPageInfoDlg::LoadPictures() {
    std::vector<IPageTab*> first;
    for (IPageTab* tab : {tabs_.function_list.get(), TabSlot(tabs_, current_tab_).get()}) {
        if (tab != nullptr) {
            first.push_back(tab);
        }
    }
    PrefetchPictures(first, true);
    const std::u16string folder = platform::path::join(app_.ModuleFolder(), u"Skins");
    auto load = [&](std::u16string_view item) {
        return app_.Pictures().LoadItem(app_.Skins(), folder, kSection, item);
    };
    // Each item goes through the cache the prefetch just filled; any of them may come back empty,
    // which ApplySkin and paint check for.
    pictures_ = {load(kMainSkinItems.mask), load(kMainSkinItems.normal), load(kMainSkinItems.over),
                 load(kMainSkinItems.down), load(kMainSkinItems.disabled)};
}

void CPageInfoDlg::ApplySkin() {
    static const platform::Bitmap kNoMask;
    // Without a mask an empty bitmap stands in, so the window gets an empty rectangle and the
    // region step reports an error.
    const platform::Bitmap& mask = pictures_.mask ? *pictures_.mask : kNoMask;
    set_rect(platform::Rect::from_size(mask.size()));
    if (std::optional<platform::Region> region = BuildRegionFromMask(mask)) {
        set_region(std::move(region));
    } else {
        platform::message_box(this, u"error");
    }
    // The buttons are made even when the region failed.
    CreateButtons();
    ReadPictureRect();
}

void CPageInfoDlg::CreateButtons() {
    const SkinSet skins{.normal = pictures_.normal.get(),
                        .over = pictures_.over.get(),
                        .down = pictures_.down.get(),
                        .disabled = pictures_.disabled.get(),
                        .layout = &app_.Buttons()};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonEntry& entry = kButtonEntrys[i];
        // Command ids run from 1 in PageButton order; OnCommand matches buttons by handle, not by
        // id.
        SetUpSkinButton(buttons_[i], kSection, entry.item, *this, entry.caption, entry.alignment,
                        entry.margin, -1, skins, static_cast<int>(i) + 1);
    }
}

void CPageInfoDlg::ReadPictureRect() {
    // The rectangle the profile picture is stretched into comes from the PROFILE_ICON text of the
    // skin layout.
    picture_rect_ = ParseRectText(LookupText(app_.Buttons(), kSection, u"PROFILE_ICON"));
}

// The tray program lies beside the library; a missing one is no error.
void CPageInfoDlg::StartTrayProgram() {
    // A running tray window means nothing is started.
    if (platform::desktop::find_window(suite::kTrayTitle)) {
        return;
    }
    const std::u16string path = platform::path::join(app_.ModuleFolder(), suite::kTrayProgram);
    // The path as joined is tried first, then the same path with its last four characters removed;
    // the first one that is a regular file is started.
    for (const std::u16string& candidate : {path, path.substr(0, path.size() - 4)}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(platform::utf16_to_utf8(candidate), error)) {
            platform::shell::start_program(candidate);
            return;
        }
    }
}

void CPageInfoDlg::Load() {
    settings_.Load();
}

// Reads the mode into the working settings, then repaints the picture area and refreshes the tabs
// and buttons for it.
void CPageInfoDlg::SelectMode(int mode) {
    settings_.ReadMode(mode);
    LoadProfilePicture();
    invalidate(picture_rect_);
    RefreshTabs();
    Refresh();
}

// The mode's own picture from the per-user folder, or the default one beside the library.
void CPageInfoDlg::LoadProfilePicture() {
    const std::u16string_view icon = settings_.CurrentDescriptor().ProfileIconName;
    std::u16string path;
    // No icon name means the default picture; a name that fails the usable-name check gives an
    // empty path and so an empty bitmap, which paint skips.
    if (icon.empty()) {
        path = platform::path::join(app_.ModuleFolder(), u"Skins/Profie_Image/Link picture-1.jpg");
    } else if (settings::IsUsableName(icon)) {
        path = settings::ProfilePictureFolder() + std::u16string(icon);
    }
    profile_picture_ = path.empty() ? platform::Bitmap() : platform::load_bitmap(path);
}

void CPageInfoDlg::RefreshTabs() {
    RefreshTab(tabs_.performance.get());
    RefreshTab(tabs_.assignment.get());
    RefreshTab(tabs_.lighting.get());
}

void CPageInfoDlg::SetNeighbourKeys(std::u16string_view previous, std::u16string_view next) {
    previous_ = previous;
    next_ = next;
    // The keys may arrive before the window exists; they are kept and shown by the next Refresh.
    if (alive()) {
        Refresh();
    }
}

void CPageInfoDlg::Refresh() {
    RefreshButtons();
    ShowTab(current_tab_);
    Button(PageButton::profile).SetCaption(settings_.CurrentDescriptor().ProfileName);
    // The colour strip is invalidated so the bars repaint with the mode that is now current.
    invalidate(kColourStrip);
}

void CPageInfoDlg::RefreshButtons() {
    CBitmapBtn& previous = Button(PageButton::previous);
    previous.SetToolTipText(previous_);
    previous.enable(!previous_.empty());
    CBitmapBtn& next = Button(PageButton::next);
    next.SetToolTipText(next_);
    next.enable(!next_.empty());
    const PageButton modes[] = {PageButton::mode_1, PageButton::mode_2, PageButton::mode_3};
    for (int i = 0; i < 3; ++i) {
        // The mode button whose index matches the current mode is checked, the other two cleared.
        Button(modes[i]).SetCheck(i == settings_.Mode());
    }
}

// The tab buttons follow at once: a clicked tab button flips only itself.
void CPageInfoDlg::ShowTab(int tab) {
    current_tab_ = tab;
    const PageButton tab_buttons[] = {PageButton::performance, PageButton::assignment,
                                      PageButton::lighting};
    for (int i = 0; i < 3; ++i) {
        Button(tab_buttons[i]).SetCheck(i == tab);
    }
    // A tab still waiting is made before the show calls, so the first look at it already has it in
    // place.
    MakeWaitingTab(tab);
    ShowTabWindow(tabs_.performance.get(), tab == kTabPerformance);
    ShowTabWindow(tabs_.lighting.get(), tab == kTabLighting);
    ShowTabWindow(tabs_.assignment.get(), tab == kTabAssignment);
    // The function list shows only with the assignment tab.
    ShowTabWindow(tabs_.function_list.get(), tab == kTabAssignment);
    if (tab == kTabAssignment) {
        const platform::Rect page = screen_rect();
        // The function list is docked at the page's top-right corner in screen coordinates each
        // time the assignment tab is shown.
        list_position_ = {page.right, page.top};
        if (tabs_.function_list) {
            tabs_.function_list->MoveTo(list_position_);
        }
    }
    if (tab == kTabLighting && tabs_.lighting) {
        tabs_.lighting->ShowBrightness(settings_.CurrentDescriptor().ProfileBright, kTabLighting);
    }
}

void CPageInfoDlg::DockFunctionList(platform::Point at) {
    // A dock at the same point does nothing.
    if (at == list_position_) {
        return;
    }
    list_position_ = at;
    if (tabs_.function_list) {
        tabs_.function_list->MoveTo(at);
    }
}

void CPageInfoDlg::Apply() {
    // The settings are committed even when no agent window exists; only the upload and the wait
    // are skipped.
    settings_.Commit();
    const platform::WindowHandle agent = platform::desktop::find_window(suite::kAgentTitle);
    if (!agent) {
        return;
    }
    // The dialog exists before the agent is told, so the agent's answer always finds it.
    CDlgLoading wait(this);
    wait.CreateDialog();
    platform::desktop::post(agent, suite::kMsgFullUpload);
    // A timeout shows the no-answer warning; any other result of the wait dialog ends Apply
    // quietly.
    if (wait.DoModal() == CDlgLoading::kTimedOut) {
        CWarningDlg(this, kNoAnswerWarning).DoModal();
    }
}

platform::LResult CPageInfoDlg::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    // Suite messages are handled first and never reach the default window procedure.
    if (OnMessage(message, wparam, lparam)) {
        return 0;
    }
    switch (message) {
    case msg::command:
        OnCommand(wparam, lparam);
        return 0;
    case msg::left_button_down:
        // Unlike the other cases, a background press also goes on to the default procedure.
        OnBackgroundPress(lparam);
        break;
    case msg::non_client_left_button_down:
        OnNonClientPress(wparam, lparam);
        return 0;
    case kMakeWaitingTabs:
        MakeWaitingTabs();
        return 0;
    default:
        break;
    }
    return Window::window_proc(message, wparam, lparam);
}

// The agent's notices and the profile list's pick; true when the message was one of them.
bool CPageInfoDlg::OnMessage(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case suite::kMsgModeChanged:
        OnModeChanged(wparam, lparam);
        return true;
    case suite::kMsgSettingsRestored:
        OnSettingsRestored();
        return true;
    case suite::kMsgBrightnessQuery:
        OnBrightnessRequest(wparam, lparam);
        return true;
    case suite::kMsgPollingChanged:
        OnPollingChanged(lparam);
        return true;
    case suite::kMsgRecordingStored:
        OnKeyRecorded(wparam, lparam);
        return true;
    case suite::kMsgBrightness:
        OnBrightness(wparam);
        return true;
    case suite::kMsgKeyMode:
        OnKeyMode(wparam);
        return true;
    case suite::kMsgProfilePicked:
        OnProfilePicked(wparam);
        return true;
    default:
        return false;
    }
}

void CPageInfoDlg::OnCommand(WParam wparam, LParam lparam) {
    // The high word of wparam is the notification code; right-click notices do nothing here.
    if (((wparam >> 16) & 0xFFFF) == kRightClickNotifyCode) {
        return;
    }
    const auto from = static_cast<uint64_t>(lparam);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].alive() && buttons_[i].handle().value == from) {
            // Open pop-ups close before any button acts, and whether one was open is passed on.
            const bool closed_popup = app_.Popups().CloseAll();
            OnButton(static_cast<PageButton>(i), closed_popup);
            return;
        }
    }
}

void CPageInfoDlg::OnButton(PageButton which, bool closed_popup) {
    switch (which) {
    case PageButton::minimise:
        return platform::minimize_window(*top_level());
    case PageButton::close:
    case PageButton::cancel:
        return PostToHub(msg::close);
    case PageButton::ok:
        return OnOk();
    case PageButton::apply:
        return Apply();
    case PageButton::web_link:
        return OnWebLink();
    case PageButton::manage:
        return OnManage();
    case PageButton::mode_1:
    case PageButton::mode_2:
    case PageButton::mode_3:
        return OnModeButton(static_cast<int>(which) - static_cast<int>(PageButton::mode_1));
    case PageButton::profile:
        // A click on the profile button while the list was open only closes it, so the button
        // toggles the list.
        return closed_popup ? void() : OnProfileButton();
    case PageButton::performance:
    case PageButton::assignment:
    case PageButton::lighting:
        // The tab index is the button's offset from the performance button, in the order
        // performance, assignment, lighting.
        return ShowTab(static_cast<int>(which) - static_cast<int>(PageButton::performance));
    case PageButton::previous:
        // lparam carries the direction: -1 for the previous device, 1 for the next.
        return PostToHub(suite::kMsgSwitchDevice, 0, -1);
    case PageButton::next:
        return PostToHub(suite::kMsgSwitchDevice, 0, 1);
    case PageButton::count:
        return;
    }
}

void CPageInfoDlg::OnOk() {
    Apply();
    PostToHub(msg::close);
}

// A mode button first settles unsaved changes of the current mode: applied or dropped.
void CPageInfoDlg::OnModeButton(int mode) {
    if (settings_.HasUnsavedChanges()) {
        // A result of 1 applies the changes; anything else drops them.
        if (CWarningDlg(this, kUnsavedWarning).DoModal() == 1) {
            Apply();
        } else {
            settings_.Revert();
        }
    }
    SelectMode(mode);
}

void CPageInfoDlg::OnProfileButton() {
    offered_ = settings_.OfferedProfiles();
    if (offered_.empty()) {
        return;
    }
    std::vector<std::u16string> names;
    for (const tagPROFILE_ICONINFO& entry : offered_) {
        names.emplace_back(entry.ProfileName);
    }
    const platform::Rect button = Button(PageButton::profile).screen_rect();
    auto menu = std::make_unique<CMacroNameMenu>();
    const std::u16string skins = platform::path::join(app_.ModuleFolder(), u"Skins");
    // The list opens at the button's left edge, two pixels above its bottom, so it overlaps the
    // button slightly. If Open fails the menu is destroyed when this function returns.
    if (menu->Open(*this, names, {button.left, button.bottom - 2}, skins)) {
        app_.Popups().SetProfileList(std::move(menu));
    }
}

void CPageInfoDlg::OnProfilePicked(WParam row) {
    app_.Popups().CloseAll();
    // wparam is unsigned, so a single comparison rejects any row past the list.
    if (row >= offered_.size()) {
        return;
    }
    settings_.AdoptProfile(offered_[row]);
    SelectMode(settings_.Mode());
    settings_.CommitPickedProfile();
    // The offered entry is replaced with the adopted descriptor, so a second pick of the same row
    // uses the committed values.
    offered_[row] = settings_.CurrentDescriptor();
}

// The profile manager works on the files and on a copy of the saved settings; afterwards the
// page reads everything again and stays on the mode it showed. Unapplied changes are dropped.
void CPageInfoDlg::OnManage() {
    if (tabs_.function_list) {
        tabs_.function_list->Show(false);
    }
    const int mode = settings_.Mode();
    // The manager works on a heap copy of the saved settings; the page does not read that copy
    // back but reloads everything from the files.
    auto saved = std::make_unique<tagMECHANICAL_SETTING>(settings_.Saved());
    CManageModeProfile manager(top_level(), *saved, &app_.Module());
    manager.DoModal();
    Load();
    SelectMode(mode);
}

void CPageInfoDlg::OnWebLink() {
    const std::u16string address = app_.Module().strings.Lookup(u"LINK", u"LINK_ICON");
    if (!address.empty()) {
        OpenWithHtmlViewer(address);
    }
}

void CPageInfoDlg::PostToHub(uint32_t message, WParam wparam, LParam lparam) {
    if (parent() != nullptr) {
        parent()->post(message, wparam, lparam);
    }
}

void CPageInfoDlg::OnModeChanged(WParam force, LParam mode) {
    // A mode outside 0 to kModeCount - 1 is ignored; a nonzero force reselects even the mode
    // already shown.
    if (mode < 0 || mode >= static_cast<LParam>(kModeCount)) {
        return;
    }
    if (mode != settings_.Mode() || force != 0) {
        SelectMode(static_cast<int>(mode));
    }
}

// A restore replaced the files: the working and saved copies are read anew, so that nothing the
// page shows or writes later is the state from before the restore. Unapplied changes are gone.
void CPageInfoDlg::OnSettingsRestored() {
    app_.Popups().CloseAll();
    Load();
    SelectMode(settings_.Mode());
}

void CPageInfoDlg::OnBrightnessRequest(WParam wparam, LParam lparam) {
    // The working settings are written to the files before the query goes to the agent; with no
    // agent window the query goes nowhere.
    settings::WriteSettings(settings_.Working());
    if (const platform::WindowHandle agent = platform::desktop::find_window(suite::kAgentTitle)) {
        platform::desktop::post(agent, suite::kMsgBrightnessQuery, wparam, lparam);
    }
}

void CPageInfoDlg::OnPollingChanged(LParam lparam) {
    // The performance tab refreshes only when the setter reports a change.
    if (settings_.SetPollingRate(lparam)) {
        RefreshTab(tabs_.performance.get());
    }
}

void CPageInfoDlg::OnKeyRecorded(WParam mode, LParam lparam) {
    if (mode != static_cast<WParam>(settings_.Mode())) {
        return;
    }
    const auto packed = static_cast<uint64_t>(lparam);
    // The high 16 bits and the low 16 bits of lparam are passed as two separate numbers:
    // 0x00030005 gives 3 and 5.
    settings_.CopyRecordedKey(static_cast<int>(packed >> 16), static_cast<int>(packed & 0xFFFF));
    RefreshTab(tabs_.assignment.get());
}

void CPageInfoDlg::OnBrightness(WParam level) {
    settings_.RefreshBrightness();
    if (tabs_.lighting) {
        // The lighting tab gets the current tab so it can tell whether it is showing.
        tabs_.lighting->ShowBrightness(static_cast<int>(level), current_tab_);
    }
}

void CPageInfoDlg::OnKeyMode(WParam key_mode) {
    if (settings_.SetKeyMode(key_mode)) {
        RefreshTab(tabs_.performance.get());
    }
}

// A press on the page's surface moves the hub window, as a press on its title bar would.
void CPageInfoDlg::OnBackgroundPress(LParam lparam) {
    app_.Popups().CloseAll();
    // The press point is in client coordinates; adding the page's screen corner makes it a screen
    // point, which a caption press needs.
    const platform::Point screen = platform::point_of(lparam) + screen_rect().top_left();
    PostToHub(msg::non_client_left_button_down, kCaptionHit, platform::pack_point(screen));
}

void CPageInfoDlg::OnNonClientPress(WParam hit, LParam lparam) {
    app_.Popups().CloseAll();
    // Only caption presses are passed to the hub; other non-client presses just close the pop-ups.
    if (hit == kCaptionHit) {
        PostToHub(msg::non_client_left_button_down, hit, lparam);
    }
}

void CPageInfoDlg::paint(platform::Canvas& canvas) {
    if (pictures_.normal) {
        canvas.copy(*pictures_.normal, {0, 0});
    }
    PaintColourBars(canvas);
    if (!profile_picture_.is_empty() && !picture_rect_.is_empty()) {
        // The profile picture is stretched whole into the skin's rectangle, and only when both are
        // non-empty.
        canvas.stretch(profile_picture_, profile_picture_.bounds(), picture_rect_);
    }
}

void CPageInfoDlg::PaintColourBars(platform::Canvas& canvas) const {
    const tagMECHANICAL_SETTING& working = settings_.Working();
    for (int mode = 0; mode < static_cast<int>(kModeCount); ++mode) {
        const platform::Rect bar = kColourBars[mode];
        // Each bar is drawn inset from its rectangle: the first, {5, 174, 68, 186}, is filled as
        // {8, 178, 66, 180}.
        const platform::Rect inset{bar.left + 3, bar.top + 4, bar.right - 2, bar.bottom - 6};
        canvas.fill(inset,
                    ModeBarColor(working.descriptors[mode].ProfileColor, mode == working.mode));
    }
}
