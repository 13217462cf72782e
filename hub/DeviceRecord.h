#pragma once

#include "hub/DeviceInfo.h"

#include <optional>
#include <string>
#include <string_view>

// Reading one registered device: its machine registry subkey and its per-user configuration file.

// The record of the device registered under key_name; nothing when its subkey cannot be opened.
std::optional<OSTREL_DEVICE_INFO> ReadDeviceRecord(std::u16string_view key_name);

// The device's configuration file inside the per-user folder; "" when the roaming folder is
// unknown or the key name could leave that folder.
std::u16string DeviceConfigPath(std::u16string_view key_name);

// Copies text into a record field, cut to the field's 259 characters.
void CopyToField(char16_t (&field)[OSTREL_DEVICE_INFO::kTextUnits], std::u16string_view text);
