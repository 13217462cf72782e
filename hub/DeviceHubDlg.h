#pragma once

#include "hub/HubSkin.h"
#include "hub/PluginHost.h"
#include "hub/SwitchDevice.h"
#include "platform/window/Window.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/UiModule.h"

#include <cstdint>
#include <string>
#include <string_view>

// The hub window: one borderless window shaped by its skin that hosts the settings page of one
// registered device at a time. Other programs find it by its title and post it the device
// switch and device change messages.
class CDeviceHubDlg : public platform::Window {
public:
    // The warnings of a hub with no device to show: no keyboard connected, or no agent that
    // could report one.
    static constexpr int32_t kNoDeviceWarning = 0;
    static constexpr int32_t kNoAgentWarning = 6;

    // Reads the device list at once.
    CDeviceHubDlg() = default;
    ~CDeviceHubDlg() override;

    // Sets the window up from the skin in program_folder and shows the start device (or the
    // warning, then closing, when none is plugged). False when the window cannot be made.
    bool Create(std::u16string_view program_folder);
    // Shows the window and runs it until it closes.
    int DoModal();

    // Shows the device at index: its plug-in from its folder (from the hub's folder for the
    // debug device in debug mode). -1: the warning that no device is available, then closing.
    void SwitchToDevice(int32_t index);
    // The warning type shown when no device can be shown; set before Create.
    void SetNoDeviceWarning(int32_t type) { no_device_warning_ = type; }

    const std::u16string& BaseFolder() const { return base_folder_; }
    CSwitchDevice& Devices() { return devices_; }
    CPluginHost& Host() { return host_; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

    // The plug-in's page shown in the window; null while the hub shows its own surface.
    platform::Window* Page() const;
    // The close button of the hub's own surface; not alive while a page is shown.
    CBitmapBtn& CloseButton() { return close_; }

private:
    void ApplySkin();
    void StartFirstDevice();
    void LoadAndStart(std::u16string_view folder);
    void FitToPageWithoutMask();
    void CenterOnScreen();
    void OnSwitchDeviceMessage(platform::LParam lparam);
    // Without a page the hub is a plain window the user closes with its button, Escape or
    // Enter; with one, the page decides and these keys never close the hub.
    bool PreTranslate(const platform::Message& message);
    void ShowCloseButton();
    platform::LResult OnDestroy(platform::WParam wparam, platform::LParam lparam);

    UiModule module_;
    CHubSkin skin_;
    CSwitchDevice devices_;
    CPluginHost host_{devices_};
    CBitmapBtn close_;
    std::u16string program_folder_;
    std::u16string base_folder_;
    bool closing_ = false;
    int32_t no_device_warning_ = kNoDeviceWarning;
};
