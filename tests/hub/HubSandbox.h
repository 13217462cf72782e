#pragma once

// Registered devices in a registry and per-user folder of the test's own: both hives and the
// roaming folder lie below a temporary folder.
#include "hub/DeviceRecord.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

class HubSandbox {
public:
    HubSandbox() {
        environment_.set("XDG_CONFIG_DIRS", folder_.folder() + "etc");
        environment_.set("XDG_CONFIG_HOME", folder_.folder() + "home");
    }

    // Registers a device under its key name with its plug-in folder.
    static void Register(std::u16string_view key_name, std::u16string_view path = u"") {
        auto key = platform::registry::RegistryKey::create(platform::registry::Root::local_machine,
                                                           suite::DeviceKeyPath(key_name));
        ASSERT_TRUE(key);
        key->set_string(u"Dll", u"Setting.dll");
        key->set_string(u"Name", key_name);
        key->set_string(u"Path", path);
        key->set_string(u"DeviceType", u"Keyboard");
        key->set_string(u"Software Version", u"1.0.0");
    }
    // Writes "Plug" into the device's configuration file, as its agent does.
    static void SetConfigPlug(std::u16string_view key_name, int plug) {
        const std::u16string config = DeviceConfigPath(key_name);
        platform::path::create_folders(platform::path::folder_of(config));
        ASSERT_TRUE(platform::profile::write_int(config, u"Setting", u"Plug", plug));
    }
    static void SetDevicePlug(std::u16string_view key_name, uint32_t plug) {
        auto key = platform::registry::RegistryKey::create(platform::registry::Root::current_user,
                                                           suite::DeviceKeyPath(key_name));
        ASSERT_TRUE(key);
        key->set_dword(u"DevicePlug", plug);
    }
    static void SetExitDevice(std::u16string_view key_name) {
        auto key = platform::registry::RegistryKey::create(platform::registry::Root::current_user,
                                                           suite::kDeviceListKey);
        ASSERT_TRUE(key);
        key->set_string(u"ExitDeviceName", key_name);
    }

    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};
