/*
 * Owns at most one plug-in library and its entry-point table. LoadPlugin and BindEntryPoints first
 * end the previous page through UnloadPlugin, then bind new entry points. StartPage creates the
 * page, then tells it its neighbours from CSwitchDevice. Route handles the device switch and
 * device change here and hands other messages to ProcessFunction (above the user range) or
 * ProcessParentDef (below it). PreTranslate offers each queued message to the plug-in before
 * dispatch.
 */
#include "hub/PluginHost.h"

#include "hub/SwitchDevice.h"
#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/system/SharedLibrary.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRegistry.h"
#include "suite/Messages.h"

namespace msg = platform::msg;
namespace contract = plugin_contract;

PluginEntryPoints LookUpEntryPoints(const platform::SharedLibrary& library) {
    using namespace contract;
    // Each lookup may come back null; staysMapped only records whether the marker symbol is
    // exported.
    return {.initialPageInfo = library.function<InitialPageInfoFn>(kInitialPageInfo),
            .setPreAndNextDev = library.function<SetPreAndNextDevFn>(kSetPreAndNextDev),
            .unIntialPageInfo = library.function<UnIntialPageInfoFn>(kUnIntialPageInfo),
            .processFunction = library.function<ProcessFunctionFn>(kProcessFunction),
            .processParentDef = library.function<ProcessParentDefFn>(kProcessParentDef),
            .dllPreTranslateMessage =
                library.function<DllPreTranslateMessageFn>(kDllPreTranslateMessage),
            .staysMapped = library.symbol(kStayMapped) != nullptr};
}

CPluginHost::CPluginHost(CSwitchDevice& devices) : devices_(devices) {}

CPluginHost::~CPluginHost() {
    UnloadPlugin();
}

std::u16string CPluginHost::LibraryPath(std::u16string_view folder) {
    // No separator is added: the library name follows directly what folder_of returns.
    return platform::path::folder_of(folder) + contract::kLibraryName;
}

bool CPluginHost::UnloadsPlugin(uint32_t message) {
    return message == msg::close || message == suite::kMsgSwitchDevice ||
           message == suite::kMsgDevicePlug;
}

void CPluginHost::HoldUnloadingMessages(platform::Window& hub) {
    platform::hold_during_other_loops(hub.handle(), UnloadsPlugin);
}

void CPluginHost::LoadPlugin(std::u16string_view folder) {
    // Unloading first ends the old page even when the new library then fails to load.
    UnloadPlugin();
    const std::u16string library = LibraryPath(folder);
    // A relative folder would be taken from wherever the hub was started: a library planted
    // there would run.
    if (!library.starts_with(u"/")) {
        platform::log::warning("hub: the plug-in folder \"" + platform::path::native(folder) +
                               "\" is not an absolute path; no page is shown");
        return;
    }
    library_ = platform::SharedLibrary::load(library);
    // A failed load leaves entries_ all null after UnloadPlugin, so every later call is skipped.
    if (library_) {
        entries_ = LookUpEntryPoints(*library_);
    }
}

void CPluginHost::BindEntryPoints(const PluginEntryPoints& entries) {
    UnloadPlugin();
    entries_ = entries;
}

void CPluginHost::UnloadPlugin() {
    // The page is ended before the library is released, since the function lives in that library's
    // code.
    if (entries_.unIntialPageInfo) {
        entries_.unIntialPageInfo();
    }
    // keep_loaded must come before the reset below, or the library would be released.
    if (library_ && entries_.staysMapped) {
        library_->keep_loaded();
    }
    // Clearing the table before the reset leaves no pointer into a released library; test tables
    // are cleared the same way.
    entries_ = {};
    library_.reset();
}

void CPluginHost::StartPage(platform::Window& hub) {
    if (!entries_.initialPageInfo) {
        return;
    }
    entries_.initialPageInfo(&hub);
    TellNeighbours();
}

void CPluginHost::TellNeighbours() {
    if (entries_.setPreAndNextDev) {
        // -1 asks for the neighbours around the current device.
        const std::u16string previous = devices_.PreviousPluggedKeyName(-1);
        const std::u16string next = devices_.NextPluggedKeyName(-1);
        entries_.setPreAndNextDev(previous.c_str(), next.c_str());
    }
}

HubAction CPluginHost::Route(uint32_t message, platform::WParam wparam, platform::LParam lparam) {
    if (message == suite::kMsgSwitchDevice) {
        return HubAction::switch_device;
    }
    if (message == suite::kMsgDevicePlug) {
        return OnDeviceChange(wparam);
    }
    // A message equal to msg::user goes to neither entry point.
    if (message > msg::user && entries_.processFunction) {
        entries_.processFunction(message, wparam, lparam);
    } else if (message < msg::user && entries_.processParentDef) {
        entries_.processParentDef(message, wparam, lparam);
    }
    return HubAction::none;
}

HubAction CPluginHost::OnDeviceChange(platform::WParam wparam) {
    // After the reload the current index keeps its number, so the presence read below is for
    // whatever device now sits there.
    devices_.LoadFromRegistry();
    TellNeighbours();
    const bool plugged = devices_.ReadDevicePlug(devices_.KeyNameAt(devices_.CurrentIndex())) != 0;
    if (!entries_.processFunction) {
        return HubAction::none;
    }
    // The plug-in gets 1 or 0 for presence in place of the original lparam.
    const int32_t answer = entries_.processFunction(suite::kMsgDevicePlug, wparam, plugged ? 1 : 0);
    // The hub closes only when the shown device is gone and the plug-in answered exactly 1.
    return !plugged && answer == 1 ? HubAction::close_hub : HubAction::none;
}

bool CPluginHost::PreTranslate(const platform::Message& message) {
    if (OfferToPlugin(message)) {
        return true;
    }
    // Enter and Escape key-downs are swallowed even when the plug-in declines them.
    return message.message == msg::key_down &&
           (message.wparam == platform::vk::escape || message.wparam == platform::vk::enter);
}

bool CPluginHost::OfferToPlugin(const platform::Message& message) {
    if (!entries_.dllPreTranslateMessage) {
        return false;
    }
    // The hub window's handle is turned into its Window object on this thread; both reserved
    // fields are sent as 0.
    const contract::QueuedMessage queued{
        .window = platform::WindowRegistry::instance().find_on_this_thread(message.window),
        .message = message.message,
        .reserved0 = 0,
        .wparam = message.wparam,
        .lparam = message.lparam,
        .time = message.time,
        .point_x = message.point.x,
        .point_y = message.point.y,
        .reserved1 = 0};
    return entries_.dllPreTranslateMessage(&queued) != 0;
}
