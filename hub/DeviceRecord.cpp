/*
 * Builds one device record from two sources: the machine registry subkey named by the key name,
 * then the per-user "config.ini" under the roaming folder. ReadDeviceRecord opens the subkey,
 * zeroes the record, copies the key name, then the registry values, then the configuration values.
 * Every text goes through CopyToField, which cuts it to 259 characters and terminates it. A value
 * that cannot be read leaves only its own field empty.
 */
#include "hub/DeviceRecord.h"

#include "platform/base/Path.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"

#include <algorithm>
#include <cstring>

namespace registry = platform::registry;

namespace {

// A string value is taken whole up to the field's size: 259 characters and the terminator.
constexpr size_t kValueBytes = OSTREL_DEVICE_INFO::kTextUnits * sizeof(char16_t);

std::u16string ReadValue(const registry::RegistryKey& key, std::u16string_view name) {
    std::u16string text;
    // Any status but success gives an empty text, so one absent value empties its field without
    // failing the record.
    if (key.query_string(name, text, kValueBytes) != registry::Status::success) {
        return {};
    }
    return text;
}

void ReadRegistryValues(const registry::RegistryKey& key, OSTREL_DEVICE_INFO& record) {
    CopyToField(record.dll, ReadValue(key, u"Dll"));
    CopyToField(record.name, ReadValue(key, u"Name"));
    // The folder value's name comes from the suite's shared registry names, not from a literal
    // here.
    CopyToField(record.path, ReadValue(key, suite::kPluginFolderValue));
    CopyToField(record.deviceType, ReadValue(key, u"DeviceType"));
    CopyToField(record.softwareVersion, ReadValue(key, u"Software Version"));
}

void ReadConfigValues(std::u16string_view key_name, OSTREL_DEVICE_INFO& record) {
    const std::u16string config = DeviceConfigPath(key_name);
    // No usable path leaves fwVersion empty and plug at the 0 the record was zeroed to.
    if (config.empty()) {
        return;
    }
    CopyToField(record.fwVersion, platform::profile::read_text(config, u"Setting", u"FWVersion"));
    // A missing "Plug" reads as the default 0, so the device counts as not connected.
    record.plug = platform::profile::read_int(config, u"Setting", u"Plug", 0);
}

// A key name becomes a folder name: one that holds a separator or names a folder above would
// read another program's files.
bool IsFolderName(std::u16string_view name) {
    // The separator test catches a name such as "a" + separator + "b"; the other tests reject "",
    // "." and "..".
    return !name.empty() && name != u"." && name != u".." &&
           name.find(platform::path::kSeparator) == std::u16string_view::npos;
}

} // namespace

void CopyToField(char16_t (&field)[OSTREL_DEVICE_INFO::kTextUnits], std::u16string_view text) {
    // A 300-unit text copies 259 units and puts the terminator at index 259; an empty text writes
    // only field[0] = 0.
    const size_t length = std::min(text.size(), OSTREL_DEVICE_INFO::kTextUnits - 1);
    std::copy_n(text.data(), length, field);
    field[length] = u'\0';
}

std::u16string DeviceConfigPath(std::u16string_view key_name) {
    const std::u16string roaming = platform::folders::roaming_app_data();
    if (roaming.empty() || !IsFolderName(key_name)) {
        return {};
    }
    using platform::path::join;
    // The path is roaming, then the suite's user folder, then the key name, then "config.ini".
    return join(join(join(roaming, suite::kUserFolderName), key_name), u"config.ini");
}

std::optional<OSTREL_DEVICE_INFO> ReadDeviceRecord(std::u16string_view key_name) {
    const auto key =
        registry::RegistryKey::open(registry::Root::local_machine, suite::DeviceKeyPath(key_name));
    if (!key) {
        return std::nullopt;
    }
    OSTREL_DEVICE_INFO record;
    // Zeroing first makes every text field an empty string and plug 0, whatever the later reads
    // leave untouched.
    std::memset(&record, 0, sizeof(record));
    CopyToField(record.keyName, key_name);
    ReadRegistryValues(*key, record);
    ReadConfigValues(key_name, record);
    return record;
}
