/*
 * Implements the hub window. Create loads the skin, makes the window, installs a key hook, shapes
 * the window from the mask, starts the first device and centres the window. A device switch
 * unloads the current plug-in and loads another one from that device's folder. Any child other
 * than the close button counts as the page; without a page, the hub shows its own background and
 * its close button. Each message goes through the plug-in host first, which may ask for a switch
 * or a close, before the window handles it. Closing and destruction unload the plug-in, and
 * destruction also removes the hooks.
 */
#include "hub/DeviceHubDlg.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowRegistry.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/WarningDlg.h"

namespace msg = platform::msg;

namespace {

// The window's size when neither a mask picture nor a page gives it one.
constexpr platform::Size kSizeWithoutSkin{1000, 640};

} // namespace

// Runs before the members' destructors, so the window is gone before host_, skin_ and close_ are
// destroyed.
CDeviceHubDlg::~CDeviceHubDlg() {
    destroy();
}

bool CDeviceHubDlg::Create(std::u16string_view program_folder) {
    // Both folders start at the program folder; only base_folder_ follows later device switches.
    program_folder_ = base_folder_ = platform::path::with_separator(program_folder);
    skin_.Load(program_folder_);
    skin_.FillModule(module_);
    set_module(&module_);
    set_caption(suite::kHubCaption);
    if (!create(nullptr, suite::kHubTitle, platform::Rect::from_size(kSizeWithoutSkin))) {
        return false;
    }
    platform::set_window_icon(*this, skin_.Icon());
    // The hook captures this; OnDestroy clears it so that it never calls into a destroyed hub.
    platform::set_pre_translate_hook(
        [this](const platform::Message& message) { return PreTranslate(message); });
    CPluginHost::HoldUnloadingMessages(*this);
    // The mask region must exist before the first page loads, because FitToPageWithoutMask leaves
    // a masked window at its mask size.
    ApplySkin();
    StartFirstDevice();
    // Runs last, so it centres the final size taken from the mask, the page or the default.
    CenterOnScreen();
    return true;
}

int CDeviceHubDlg::DoModal() {
    // Not alive when Create failed; the answer is then -1 without a message loop.
    if (!alive()) {
        return -1;
    }
    // A hub that is already closing (no device to show) is never shown.
    if (!closing_) {
        show(true);
        platform::input::activate(*this);
    }
    return run_modal();
}

void CDeviceHubDlg::ApplySkin() {
    const std::optional<platform::Region> region = BuildRegionFromMask(skin_.Mask());
    // Without a region the window keeps its default size of 1000 by 640, unless a page resizes it
    // later.
    if (!region) {
        return;
    }
    set_region(region);
    // For example, an 800 by 600 mask gives the rect 0,0,800,600 at the origin; CenterOnScreen
    // moves it afterwards.
    set_rect(platform::Rect::from_size(skin_.Mask().size()));
}

void CDeviceHubDlg::StartFirstDevice() {
    if (!skin_.DebugMode()) {
        SwitchToDevice(devices_.ChooseStartDevice());
        return;
    }
    // In debug mode the device named by the skin is selected, and its plug-in loads from
    // base_folder_, which is still the program folder here.
    devices_.SelectByKeyName(skin_.DebugName());
    LoadAndStart(base_folder_);
}

void CDeviceHubDlg::SwitchToDevice(int32_t index) {
    if (index == -1) {
        // The warning runs modally first; closing_ then keeps DoModal from showing the window, and
        // the posted close is handled once the loop runs.
        CWarningDlg(this, no_device_warning_).DoModal();
        closing_ = true;
        post(msg::close);
        return;
    }
    const std::u16string key = devices_.KeyNameAt(index);
    devices_.SelectByKeyName(key);
    const std::u16string path = devices_.PathAt(index);
    // The old plug-in is unloaded before base_folder_ changes and the new one loads.
    host_.UnloadPlugin();
    const bool debug_device = skin_.DebugMode() && key == skin_.DebugName();
    base_folder_ = debug_device ? program_folder_ : platform::path::with_separator(path);
    LoadAndStart(base_folder_);
}

void CDeviceHubDlg::LoadAndStart(std::u16string_view folder) {
    // The close button exists only while there is no page; it is made again below if the plug-in
    // started none.
    close_.destroy();
    host_.LoadPlugin(folder);
    host_.StartPage(*this);
    FitToPageWithoutMask();
    if (!Page()) {
        ShowCloseButton();
    }
}

platform::Window* CDeviceHubDlg::Page() const {
    for (platform::Window* child : children()) {
        // The first child in children() order that is not the close button is taken as the page.
        if (child != &close_) {
            return child;
        }
    }
    return nullptr;
}

void CDeviceHubDlg::ShowCloseButton() {
    const SkinSet skins{.normal = &skin_.Background(),
                        .over = &skin_.BackgroundOver(),
                        .down = &skin_.BackgroundDown(),
                        .disabled = &skin_.Background(),
                        .layout = &skin_.Buttons()};
    SetUpSkinButton(close_, u"BASE", u"BUTTON_CLOSE", *this, false, 0, 0, -1, skins);
}

// Without a mask the window takes the size of the plug-in's page.
void CDeviceHubDlg::FitToPageWithoutMask() {
    const platform::Window* page = Page();
    if (region() || !page) {
        return;
    }
    const platform::Rect area = page->rect();
    // Keeps the position and takes the page's right and bottom as width and height. For example, a
    // page at 10,10,810,610 gives an 810 by 610 window, which includes the page's offset.
    set_rect(platform::Rect::from_xywh(rect().left, rect().top, area.right, area.bottom));
}

void CDeviceHubDlg::CenterOnScreen() {
    const platform::Rect area = platform::screen_work_area();
    const platform::Size size = rect().size();
    // For example, a work area of 0,0,1920,1040 and a 1000 by 640 window give left 460 and top
    // 200; a window larger than the area gets a negative offset.
    set_rect(platform::Rect::from_xywh(area.left + (area.width() - size.width) / 2,
                                       area.top + (area.height() - size.height) / 2, size.width,
                                       size.height));
}

void CDeviceHubDlg::paint(platform::Canvas& canvas) {
    const platform::Window* page = Page();
    const bool covered =
        page && page->visible() && page->rect().united(client_rect()) == page->rect();
    if (!covered) {
        canvas.copy(skin_.Background(), {0, 0});
    }
}

platform::LResult CDeviceHubDlg::window_proc(uint32_t message, platform::WParam wparam,
                                             platform::LParam lparam) {
    // Every message reaches the host first, and any action it asks for runs before the message's
    // own case below.
    switch (host_.Route(message, wparam, lparam)) {
    case HubAction::switch_device:
        OnSwitchDeviceMessage(lparam);
        break;
    case HubAction::close_hub:
        post(msg::close);
        break;
    case HubAction::none:
        break;
    }
    switch (message) {
    case msg::left_button_down:
        // A press anywhere starts dragging the window from the screen point, which is the client
        // point plus the window's screen top-left. Answering 0 keeps the press from the default
        // handler.
        platform::input::begin_caption_drag(*this,
                                            platform::point_of(lparam) + screen_rect().top_left());
        return 0;
    case msg::command:
        // A command whose lparam is the close button's handle posts a close; the command is still
        // passed on.
        if (close_.alive() && static_cast<uint64_t>(lparam) == close_.handle().value) {
            post(msg::close);
        }
        return Window::window_proc(message, wparam, lparam);
    case msg::close:
        // The page goes while the hub window still holds it.
        host_.UnloadPlugin();
        return Window::window_proc(message, wparam, lparam);
    case msg::destroy:
        return OnDestroy(wparam, lparam);
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

bool CDeviceHubDlg::PreTranslate(const platform::Message& message) {
    const bool close_key =
        message.message == msg::key_down &&
        (message.wparam == platform::vk::escape || message.wparam == platform::vk::enter);
    platform::Window* target =
        platform::WindowRegistry::instance().find_on_this_thread(message.window);
    // Escape or Enter close the hub only while there is no page and the key's window belongs to
    // this hub; true consumes the key, otherwise the host decides.
    if (close_key && !Page() && target && target->top_level() == this) {
        post(msg::close);
        return true;
    }
    return host_.PreTranslate(message);
}

void CDeviceHubDlg::OnSwitchDeviceMessage(platform::LParam lparam) {
    const std::u16string key =
        lparam < 0 ? devices_.PreviousPluggedKeyName(-1) : devices_.NextPluggedKeyName(-1);
    SwitchToDevice(devices_.FindByKeyName(key));
}

platform::LResult CDeviceHubDlg::OnDestroy(platform::WParam wparam, platform::LParam lparam) {
    // The default destroy handling runs first; the hook, the hold and the plug-in are removed
    // after it.
    const platform::LResult result = Window::window_proc(msg::destroy, wparam, lparam);
    platform::set_pre_translate_hook({});
    platform::hold_during_other_loops(handle(), {});
    host_.UnloadPlugin();
    return result;
}
