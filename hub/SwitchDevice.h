#pragma once

#include "hub/DeviceInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The registered gaming devices, in the order the registry enumerates them, and the one being
// shown. Indices are 0-based; an index out of range (or -1) never fails, it yields the empty
// answer.
class CSwitchDevice {
public:
    // Loads the list at once.
    CSwitchDevice();
    // Saves the shown device as the exit device.
    ~CSwitchDevice();
    CSwitchDevice(const CSwitchDevice&) = delete;
    CSwitchDevice& operator=(const CSwitchDevice&) = delete;

    // Empties the list and reads it again from the machine's device key. The current index
    // stays the same number.
    void LoadFromRegistry();

    int32_t FindByKeyName(std::u16string_view name) const;
    void SelectByKeyName(std::u16string_view name);
    std::u16string KeyNameAt(int32_t index) const;
    std::u16string PathAt(int32_t index) const;
    // The key name of the first plugged device at or after start (-1: after the current one).
    std::u16string NextPluggedKeyName(int32_t start) const;
    // The key name of the first plugged device at or before start (-1: before the current one).
    std::u16string PreviousPluggedKeyName(int32_t start) const;

    std::u16string ReadExitDeviceName() const;
    void SaveExitDeviceName() const;
    uint32_t ReadDevicePlug(std::u16string_view key_name) const;

    // The device to show at start: the exit device when plugged, else the nearest plugged one
    // after it, else before it; -1 when none is plugged.
    int32_t ChooseStartDevice() const;

    int32_t CurrentIndex() const { return current_; }
    const std::vector<OSTREL_DEVICE_INFO>& Devices() const { return devices_; }

private:
    const OSTREL_DEVICE_INFO* At(int32_t index) const;
    bool PluggedAt(int32_t index) const;
    // Walks from start by step while inside the list; "" when no plugged device is met.
    std::u16string PluggedKeyName(int32_t start, int32_t step) const;

    std::vector<OSTREL_DEVICE_INFO> devices_;
    int32_t current_ = 0;
};
