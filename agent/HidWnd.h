#pragma once

#include "agent/DeviceEvent.h"
#include "agent/LinkedPrograms.h"
#include "agent/ModeState.h"
#include "agent/RecordingStore.h"
#include "agent/USBDriver.h"
#include "platform/system/ForegroundWatch.h"
#include "platform/window/Window.h"
#include "settings/Records.h"
#include "ui/strings/KeyLayout.h"

#include <cstdint>
#include <memory>
#include <string>

// The agent's one hidden window, "HALVRA_MECHANICAL_Hid": the address of the agent for every
// other program. It holds the settings of the current mode, follows the keyboard's connection
// and removal, uploads the current mode to the keyboard when the plug-in asks, follows and
// carries out what happens on the keyboard, answers the other programs' requests and makes the
// mode of a linked program current when that program comes to the foreground.
class CHidWnd : public platform::Window {
public:
    CHidWnd();
    ~CHidWnd() override;

    // Creates the window and runs the start-up: registered message, device link, channel, tray
    // program, settings. False when the window could not be made.
    bool CreateAgentWindow();

    // Reloads the configuration and the current mode's profile and the linked programs.
    void LoadAll();
    // Makes mode current (ignored above 2), loading its profile when it changes or when
    // force_reload is set.
    void ApplyMode(int mode, bool force_reload);
    // Makes a different mode current; always loads its profile.
    void SwitchMode(int mode);
    // Loads the current mode's settings and writes them to the keyboard.
    void FullUpload();
    // A restore replaced the settings folder: makes the folders a restore may lack, records the
    // keyboard's state in the new files, then reloads and uploads as FullUpload does.
    void OnSettingsRestored();

    // The key layout of the installation's language; the US layout until set.
    void SetKeyLayout(KeyLayout layout) { layout_ = layout; }

    const tagMECHANICAL_SETTING& Settings() const { return *settings_; }
    CUSBDriver& Driver() { return driver_; }
    uint32_t SyncMessage() const { return sync_message_; }
    int32_t SavedMode() const { return mode_state_.SavedMode(); }
    int32_t InstantSwitch() const { return mode_state_.InstantSwitch(); }
    uint8_t RecordingPosition() const { return recordings_.Position(); }

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    // Sets the system keyboard-repeat delay level 0 … 3 and announces it.
    virtual void ApplyRepeatDelay(int level);
    // Starts the tray program from the module folder; a missing program is skipped.
    virtual void StartTrayProgram();
    // Opens a launch key's program ("open": executables start, documents open).
    virtual void OpenProgram(const std::u16string& path);
    // The executable name of the program that owns the active window; empty when unknown.
    virtual std::u16string ForegroundProgram();
    // Follows changes of the active window as the window manager announces them, each making
    // the linked-program check at once; false when no window manager announces them.
    virtual bool FollowForeground();

private:
    void OpenDevice();
    void MakeModeCurrent(int mode);
    void LoadCurrentProfile();
    void LoadLinkedPrograms();
    void OnDevicePlug(bool connected);
    void OnConnected();
    void OnRemoved();
    void OnDestroy();
    void WriteDeviceState(bool connected);
    void ReportBrightness(int level);
    // Reloads the settings and uploads them.
    void ReloadAndUpload();
    // The upload's device steps; false when one failed and the rest were left out.
    bool UploadCurrentMode();

    // Device events (message 0x656) and the keyboard's key functions.
    void OnDeviceEvent(const agent::DeviceEvent& event);
    void OnStatusEvent(const agent::DeviceEvent& event);
    void OnPollingChanged(uint8_t index);
    void OnOwnEvent(const agent::DeviceEvent& event);
    void OnKeyEvent(const agent::DeviceEvent& event);
    void OnInstantKey(const agent::DeviceEvent& event);
    void RunKeyFunction(uint8_t position, bool pressed);
    void FollowDeviceMode();
    bool IsOtherMode(int mode) const;
    void Broadcast(int32_t category, int32_t value);
    void StoreRecording();
    // Requests of other programs.
    void OnSyncRequest(platform::WParam category, platform::LParam value);
    void OnLaunchProgram(platform::WParam table, platform::LParam index);
    void CheckLinkedPrograms();

    uint32_t sync_message_ = 0;
    KeyLayout layout_ = KeyLayout::us;
    CUSBDriver driver_;
    std::unique_ptr<tagMECHANICAL_SETTING> settings_;
    agent::LinkedProgramTable linked_programs_ = {};
    ModeState mode_state_;
    RecordingStore recordings_;
    std::unique_ptr<platform::foreground::ForegroundWatch> foreground_watch_;
    bool connected_ = false;
    int32_t firmware_number_ = 0;
    std::u16string firmware_text_;
};
