#pragma once

#include "agent/CollectionList.h"
#include "agent/DeviceData.h"
#include "agent/DeviceReports.h"
#include "agent/PendingRequest.h"
#include "platform/window/Window.h"
#include "settings/Records.h"
#include "suite/Limits.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The link to the keyboard: tracks its collections on the device channel, tells the owner window
// about connection and removal (0x5401) and device events, and sends every command and data
// report. Commands run on the window thread and block it for their pauses; each first opens a
// closed channel. Results are 0 for success and 1 for failure.
class CUSBDriver : public platform::Window {
public:
    CUSBDriver();
    ~CUSBDriver() override;

    // The hidden 1 × 1 window at (1, 1) without a title.
    bool CreateLinkWindow();
    // The window that receives 0x5401 and the device's event messages.
    void SetOwner(platform::WindowHandle owner) { owner_ = owner; }

    // Stops a running channel, then matches the keyboard's collections and starts monitoring.
    bool OpenChannel();
    // Clears the match and the callback, stops, and opens again.
    bool ResetChannel();
    bool IsOpen() const { return open_.load(); }
    // The keyboard's firmware version, binary-coded.
    uint16_t FirmwareVersion();

    int SelectMode(int mode);
    int SetPolling(int index);
    int SetKeyMode(int key_mode);
    int SetLightSwitches(int mode, const tagLIGHT_INFO& light);
    int WriteKeyMatrix(int mode, const settings::KeyMatrix& matrix);
    int WriteMacros(int mode, std::span<const agent::MacroBlock> blocks);
    int WriteCombinations(std::span<const agent::Combination, suite::kCombinationSlots> table);
    // Writes a mode's key matrix, then its macros and combinations when it has any.
    void UploadKeys(int mode, const agent::DeviceData& data);
    // 0 and the device's mode in mode, or 1 (mode unchanged).
    int QueryMode(int& mode);
    // The brightness level; 0 when nothing could be read, 1 when the channel cannot be opened.
    int QueryBrightness(int mode);
    int ReadKeyMatrix(int mode, settings::KeyMatrix& matrix);
    int ReadMacro(int mode, int slot, agent::MacroBlock& block);

private:
    using Notice = platform::devchannel::_DEVICE_STATE;

    void OnCollectionNotice(const Notice& notice);
    void OnInputReport(const uint8_t* report, uint32_t length);
    void Notify(int connected);
    bool EnsureOpen();
    uint32_t CommandCollection() const;
    uint32_t DataCollection() const;
    bool WriteCommand(const agent::Report& report);
    bool WriteData(const std::vector<agent::Report>& reports);
    bool ReadAnswer(agent::Report& answer);
    // Writes a query and reads its answer (all zero when nothing was read).
    bool Query(const agent::Report& command, agent::Report& answer);
    int Request(const agent::Report& command, int reports, std::span<uint8_t> destination);

    mutable std::mutex collections_mutex_;
    CollectionList collections_;
    const uint32_t command_pause_ms_ = agent::kCommandPauseMs;
    PendingRequest request_;
    std::atomic<bool> open_{false};
    bool started_ = false;
    platform::WindowHandle owner_;
};
