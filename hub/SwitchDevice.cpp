/*
 * Keeps the device records read from the machine's device list and the index of the shown one. The
 * walks over plugged devices use each record's "Plug" from its configuration file. ReadDevicePlug
 * instead reads a presence value under the current user. The constructor loads the list, and the
 * destructor saves the current device's key name as the exit device. ChooseStartDevice combines
 * the exit device, the plug flags and both walks.
 */
#include "hub/SwitchDevice.h"

#include "hub/DeviceRecord.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"

namespace registry = platform::registry;

namespace {

// Subkey names are read into a buffer of 260 characters.
constexpr size_t kKeyNameUnits = OSTREL_DEVICE_INFO::kTextUnits;

} // namespace

CSwitchDevice::CSwitchDevice() {
    LoadFromRegistry();
}

CSwitchDevice::~CSwitchDevice() {
    SaveExitDeviceName();
}

void CSwitchDevice::LoadFromRegistry() {
    devices_.clear();
    const auto devices =
        registry::RegistryKey::open(registry::Root::local_machine, suite::kDeviceListKey);
    if (!devices) {
        return;
    }
    std::u16string key_name;
    for (uint32_t index = 0;; ++index) {
        // Names are read into a 260-unit buffer, the same size as a record's keyName.
        const registry::Status status = devices->enum_subkey(index, key_name, kKeyNameUnits);
        // A name too long for the buffer comes back empty and ends the list, as an empty name
        // does.
        if (status == registry::Status::no_more_items || key_name.empty()) {
            break;
        }
        // Subkeys that cannot be opened are skipped, so indices count only devices that were read.
        if (auto record = ReadDeviceRecord(key_name)) {
            devices_.push_back(*record);
        }
    }
}

const OSTREL_DEVICE_INFO* CSwitchDevice::At(int32_t index) const {
    // Negative indices and those past the end give nullptr; every index-taking method relies on
    // this.
    if (index < 0 || static_cast<size_t>(index) >= devices_.size()) {
        return nullptr;
    }
    return &devices_[static_cast<size_t>(index)];
}

bool CSwitchDevice::PluggedAt(int32_t index) const {
    const OSTREL_DEVICE_INFO* device = At(index);
    return device != nullptr && device->plug != 0;
}

int32_t CSwitchDevice::FindByKeyName(std::u16string_view name) const {
    // An empty name never matches, so a missing exit device name finds nothing.
    if (name.empty()) {
        return -1;
    }
    for (size_t index = 0; index < devices_.size(); ++index) {
        if (name == devices_[index].keyName) {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

void CSwitchDevice::SelectByKeyName(std::u16string_view name) {
    const int32_t index = FindByKeyName(name);
    // An unknown name leaves the current device unchanged.
    if (index != -1) {
        current_ = index;
    }
}

std::u16string CSwitchDevice::KeyNameAt(int32_t index) const {
    const OSTREL_DEVICE_INFO* device = At(index);
    return device ? std::u16string(device->keyName) : std::u16string();
}

std::u16string CSwitchDevice::PathAt(int32_t index) const {
    const OSTREL_DEVICE_INFO* device = At(index);
    return device ? std::u16string(device->path) : std::u16string();
}

std::u16string CSwitchDevice::NextPluggedKeyName(int32_t start) const {
    // With five devices and current 2, the walk checks 3 and 4 and stops at 5.
    return PluggedKeyName(start == -1 ? current_ + 1 : start, +1);
}

std::u16string CSwitchDevice::PreviousPluggedKeyName(int32_t start) const {
    return PluggedKeyName(start == -1 ? current_ - 1 : start, -1);
}

std::u16string CSwitchDevice::PluggedKeyName(int32_t start, int32_t step) const {
    // The walk stops at the first index outside the list and never wraps around.
    for (int32_t index = start; At(index) != nullptr; index += step) {
        if (PluggedAt(index)) {
            return KeyNameAt(index);
        }
    }
    return {};
}

std::u16string CSwitchDevice::ReadExitDeviceName() const {
    const auto key =
        registry::RegistryKey::open(registry::Root::current_user, suite::kDeviceListKey);
    std::u16string name;
    if (!key || key->query_string(suite::kExitDeviceValue, name,
                                  kKeyNameUnits * sizeof(char16_t)) != registry::Status::success) {
        return {};
    }
    return name;
}

void CSwitchDevice::SaveExitDeviceName() const {
    auto key = registry::RegistryKey::open(registry::Root::current_user, suite::kDeviceListKey);
    if (key) {
        // An out-of-range current index saves an empty name.
        key->set_string(suite::kExitDeviceValue, KeyNameAt(current_));
    }
}

uint32_t CSwitchDevice::ReadDevicePlug(std::u16string_view key_name) const {
    uint32_t plug = 0;
    // An empty key name opens nothing and reads as 0.
    const auto key = key_name.empty() ? std::nullopt
                                      : registry::RegistryKey::open(registry::Root::current_user,
                                                                    suite::DeviceKeyPath(key_name));
    if (!key || key->query_dword(suite::kDevicePlugValue, plug) != registry::Status::success) {
        return 0;
    }
    return plug;
}

int32_t CSwitchDevice::ChooseStartDevice() const {
    // An exit device that cannot be found falls back to index 0.
    int32_t index = FindByKeyName(ReadExitDeviceName());
    if (index == -1) {
        index = 0;
    }
    if (PluggedAt(index)) {
        return index;
    }
    // A start other than -1 includes the start itself: with exit device 1 unplugged and 2 plugged,
    // this returns the name at 2. An empty list or no plugged device leaves the name empty, and
    // FindByKeyName gives -1.
    std::u16string name = NextPluggedKeyName(index);
    if (name.empty()) {
        name = PreviousPluggedKeyName(index);
    }
    return FindByKeyName(name);
}
