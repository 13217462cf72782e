#pragma once

#include "hub/PluginEntryPoints.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CSwitchDevice;

namespace platform {
class SharedLibrary;
class Window;
} // namespace platform

// What the hub window does after the host has routed one of its messages.
enum class HubAction {
    none,
    switch_device, // show the previous or next device
    close_hub,     // the shown device is gone and the plug-in agreed to close
};

// The hub's side of the plug-in contract: loads the shown device's "Setting.dll" from its folder,
// binds the entry points, starts the page, forwards the hub window's messages and offers every
// queued message of the hub's thread to the plug-in first. Missing libraries and entry points are
// silent: each absent call is skipped.
class CPluginHost {
public:
    explicit CPluginHost(CSwitchDevice& devices);
    ~CPluginHost();
    CPluginHost(const CPluginHost&) = delete;
    CPluginHost& operator=(const CPluginHost&) = delete;

    // Loads the library named "Setting.dll" in the folder part of `folder` and binds its entry
    // points; a plug-in bound before is unloaded first. A relative folder loads nothing.
    void LoadPlugin(std::u16string_view folder);
    // Binds a table without a library file.
    void BindEntryPoints(const PluginEntryPoints& entries);
    // Ends the page, forgets the entry points and releases the library unless it asked to stay.
    void UnloadPlugin();

    // Creates the plug-in's page in the hub window and tells it its neighbours; nothing when
    // the plug-in has no "InitialPageInfo".
    void StartPage(platform::Window& hub);
    // Tells the plug-in the previous and next plugged devices around the current one.
    void TellNeighbours();

    // Routes one message of the hub window before its default processing.
    HubAction Route(uint32_t message, platform::WParam wparam, platform::LParam lparam);
    // True when the message is consumed before dispatch: by the plug-in, or as an Enter or
    // Escape key-down, which never closes the hub.
    bool PreTranslate(const platform::Message& message);

    bool HasLibrary() const { return library_ != nullptr; }
    const PluginEntryPoints& EntryPoints() const { return entries_; }

    // The hub window's messages that would unload the plug-in: its close, the device switch and
    // the device change. They wait while any loop other than the hub's own runs, since such a
    // loop runs below the plug-in's code (its dialogs, message boxes and waits).
    static bool UnloadsPlugin(uint32_t message);
    // Holds the unloading messages of the hub window back during such loops.
    static void HoldUnloadingMessages(platform::Window& hub);

    // The library a folder names: "Setting.dll" beside the folder's last separator.
    static std::u16string LibraryPath(std::u16string_view folder);

private:
    HubAction OnDeviceChange(platform::WParam wparam);
    bool OfferToPlugin(const platform::Message& message);

    CSwitchDevice& devices_;
    std::unique_ptr<platform::SharedLibrary> library_;
    PluginEntryPoints entries_;
};
