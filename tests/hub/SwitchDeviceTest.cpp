/*
 * Tests CSwitchDevice inside a HubSandbox, which holds the registered devices, their per-user
 * config.ini files and the user's saved exit device. Each test first registers devices and writes
 * plug or firmware values, then constructs CSwitchDevice, so the list it builds sees that setup. A
 * new instance is built wherever the setup changes. Destroying an instance may write the current
 * device back as the exit device, which the destruction test checks.
 */
#include "hub/SwitchDevice.h"

#include "HubSandbox.h"
#include "suite/DeviceRegistry.h"

#include <vector>

namespace {

// The fixture is also a HubSandbox, so test bodies call Register, SetConfigPlug and SetExitDevice
// directly.
class SwitchDevice : public testing::Test, public HubSandbox {};

struct Device {
    std::u16string key_name;
    int plug;
};

// Registers each device under "/opt/<key_name>" in vector order and writes its plug value into its
// configuration file.
void RegisterAll(const std::vector<Device>& devices) {
    for (const auto& device : devices) {
        HubSandbox::Register(device.key_name, u"/opt/" + device.key_name);
        HubSandbox::SetConfigPlug(device.key_name, device.plug);
    }
}

// Alpha comes first although beta was registered first. The dll, device type and software version
// are never set here, so they come from the sandbox's registration. Indices 2 and -1 lie outside
// the two devices and give empty names and paths.
TEST_F(SwitchDevice, ListsDevicesInEnumerationOrderWithTheirValuesAndConfiguration) {
    Register(u"beta", u"/opt/halvra/beta");
    Register(u"Alpha", u"/opt/halvra/alpha");
    SetConfigPlug(u"beta", 1);
    platform::profile::write_text(DeviceConfigPath(u"beta"), u"Setting", u"FWVersion", u"2.1");
    CSwitchDevice devices;
    ASSERT_EQ(devices.Devices().size(), 2u);
    EXPECT_EQ(devices.KeyNameAt(0), u"Alpha");
    EXPECT_EQ(devices.PathAt(1), u"/opt/halvra/beta");
    const OSTREL_DEVICE_INFO& beta = devices.Devices()[1];
    EXPECT_EQ(std::u16string(beta.dll), u"Setting.dll");
    EXPECT_EQ(std::u16string(beta.deviceType), u"Keyboard");
    EXPECT_EQ(std::u16string(beta.softwareVersion), u"1.0.0");
    EXPECT_EQ(std::u16string(beta.fwVersion), u"2.1");
    EXPECT_EQ(beta.plug, 1);
    EXPECT_EQ(devices.Devices()[0].plug, 0) << "no configuration file";
    EXPECT_EQ(devices.KeyNameAt(2), u"");
    EXPECT_EQ(devices.PathAt(-1), u"");
}

// The fields hold 260 characters with the terminator, so values of 259 or fewer are kept whole.
// Registry values of 260 or more come back empty, while the firmware text from the file is cut
// instead.
TEST_F(SwitchDevice, ValuesUpToTheFieldSizeAreTakenWholeLongerOnesLeaveTheFieldEmpty) {
    const struct {
        size_t length;
        bool whole;
    } cases[] = {{129, true}, {130, true}, {259, true}, {260, false}, {400, false}};
    for (const auto& c : cases) {
        // The path is c.length characters long: a slash and c.length - 1 letters.
        const std::u16string path = u"/" + std::u16string(c.length - 1, u'p');
        Register(u"MECHANICAL", path);
        CSwitchDevice devices;
        EXPECT_EQ(devices.PathAt(0), c.whole ? path : u"") << c.length;
    }
    // The firmware text of the configuration file is cut to the field.
    SetConfigPlug(u"MECHANICAL", 1);
    const std::u16string version(300, u'9');
    platform::profile::write_text(DeviceConfigPath(u"MECHANICAL"), u"Setting", u"FWVersion",
                                  version);
    CSwitchDevice devices;
    // 300 nines are cut to the first 259.
    EXPECT_EQ(std::u16string(devices.Devices()[0].fwVersion), version.substr(0, 259));
}

TEST_F(SwitchDevice, NoDeviceKeyGivesAnEmptyListAndNoStartDevice) {
    CSwitchDevice devices;
    EXPECT_TRUE(devices.Devices().empty());
    EXPECT_EQ(devices.ChooseStartDevice(), -1);
    EXPECT_EQ(devices.NextPluggedKeyName(-1), u"");
    EXPECT_EQ(devices.PreviousPluggedKeyName(0), u"");
}

// The exit device is chosen when plugged; otherwise the search runs forward, then backward. An
// unknown or missing exit name starts the search at index 0, and names compare case-sensitively.
TEST_F(SwitchDevice, StartDeviceIsTheExitDeviceOrTheNearestPluggedOne) {
    const struct {
        std::vector<Device> devices;
        std::u16string exit_name;
        int32_t expected;
    } cases[] = {
        {{{u"A", 1}, {u"B", 1}}, u"B", 1},                   // the exit device, plugged
        {{{u"A", 1}, {u"B", 0}, {u"C", 1}}, u"B", 2},        // the next plugged one after it
        {{{u"A", 1}, {u"B", 0}, {u"C", 0}}, u"B", 0},        // none after: the nearest before
        {{{u"A", 1}, {u"B", 1}}, u"Gone", 0},                // unknown: index 0 itself when plugged
        {{{u"A", 0}, {u"B", 1}}, u"Gone", 1},                // unknown: searched from index 0
        {{{u"A", 0}, {u"B", 0}}, u"A", -1},                  // none plugged
        {{{u"MECHANICAL", 0}, {u"Z", 1}}, u"", 1},           // no exit device saved
        {{{u"A", 1}, {u"MECHANICAL", 1}}, u"mechanical", 0}, // names differ in case
    };
    for (const auto& c : cases) {
        // Each case gets its own sandbox, so devices from earlier cases do not carry over.
        HubSandbox sandbox_per_case;
        RegisterAll(c.devices);
        if (!c.exit_name.empty()) {
            SetExitDevice(c.exit_name);
        }
        const CSwitchDevice devices;
        EXPECT_EQ(devices.ChooseStartDevice(), c.expected)
            << std::string(c.exit_name.begin(), c.exit_name.end());
    }
}

// A name without an exact match leaves the current index where it was.
TEST_F(SwitchDevice, KeyNamesAreFoundExactlyAndSelectionKeepsItsIndexOnMisses) {
    RegisterAll({{u"A", 1}, {u"MECHANICAL", 1}});
    CSwitchDevice devices;
    EXPECT_EQ(devices.FindByKeyName(u"MECHANICAL"), 1);
    EXPECT_EQ(devices.FindByKeyName(u"mechanical"), -1);
    EXPECT_EQ(devices.FindByKeyName(u""), -1);
    devices.SelectByKeyName(u"MECHANICAL");
    EXPECT_EQ(devices.CurrentIndex(), 1);
    devices.SelectByKeyName(u"Mechanical");
    EXPECT_EQ(devices.CurrentIndex(), 1);
}

// An argument of -1 searches from the current device. With an index given, Next includes that
// index itself (2 gives C), and indices past the five devices give empty names.
TEST_F(SwitchDevice, NeighboursAreThePluggedDevicesAroundTheCurrentOne) {
    RegisterAll({{u"A", 1}, {u"B", 0}, {u"C", 1}, {u"D", 0}, {u"E", 1}});
    CSwitchDevice devices;
    devices.SelectByKeyName(u"C");
    EXPECT_EQ(devices.PreviousPluggedKeyName(-1), u"A");
    EXPECT_EQ(devices.NextPluggedKeyName(-1), u"E");
    EXPECT_EQ(devices.NextPluggedKeyName(2), u"C") << "at or after start";
    EXPECT_EQ(devices.PreviousPluggedKeyName(1), u"A");
    EXPECT_EQ(devices.NextPluggedKeyName(5), u"");
    EXPECT_EQ(devices.PreviousPluggedKeyName(7), u"") << "out of range";
    devices.SelectByKeyName(u"E");
    EXPECT_EQ(devices.NextPluggedKeyName(-1), u"");
    devices.SelectByKeyName(u"A");
    EXPECT_EQ(devices.PreviousPluggedKeyName(-1), u"");
}

// The first instance had no user key to write into, so none appears. Once SetExitDevice has
// created it, selecting B and destroying the instance saves B.
TEST_F(SwitchDevice, ExitDeviceIsSavedAtDestructionOnlyIntoAnExistingUserKey) {
    RegisterAll({{u"A", 1}, {u"B", 1}});
    {
        CSwitchDevice devices;
        devices.SelectByKeyName(u"B");
    }
    EXPECT_FALSE(platform::registry::RegistryKey::open(platform::registry::Root::current_user,
                                                       suite::kDeviceListKey))
        << "the key is not created";
    SetExitDevice(u"A");
    {
        CSwitchDevice devices;
        EXPECT_EQ(devices.ReadExitDeviceName(), u"A");
        devices.SelectByKeyName(u"B");
    }
    EXPECT_EQ(CSwitchDevice().ReadExitDeviceName(), u"B");
}

// An ExitDeviceName stored as a DWORD reads as empty. A missing plug value, or an empty key name,
// reads as 0.
TEST_F(SwitchDevice, ExitDeviceOfAnotherTypeAndMissingPresenceReadAsEmpty) {
    RegisterAll({{u"A", 1}});
    auto user = platform::registry::RegistryKey::create(platform::registry::Root::current_user,
                                                        suite::kDeviceListKey);
    ASSERT_TRUE(user);
    user->set_dword(u"ExitDeviceName", 7);
    CSwitchDevice devices;
    EXPECT_EQ(devices.ReadExitDeviceName(), u"");
    EXPECT_EQ(devices.ReadDevicePlug(u"A"), 0u);
    SetDevicePlug(u"A", 1);
    EXPECT_EQ(devices.ReadDevicePlug(u"A"), 1u);
    EXPECT_EQ(devices.ReadDevicePlug(u""), 0u);
}

// Empty, "." and ".." names, and names with "..", give an empty path instead of one outside the
// per-user folder.
TEST(DeviceConfigPath, KeyNamesThatWouldLeaveThePerUserFolderReadNoFile) {
    HubSandbox sandbox;
    EXPECT_EQ(DeviceConfigPath(u"MECHANICAL"),
              sandbox.folder().folder16() +
                  u"home/Halvra Customize Software/MECHANICAL/config.ini");
    for (const auto name : {u"", u".", u"..", u"a/../../x"}) {
        EXPECT_EQ(DeviceConfigPath(name), u"");
    }
}

} // namespace
