// The keyboard's udev rule, run by udev's own rule engine (udevadm test) against a mocked sysfs
// (umockdev) in a mount namespace whose /etc/udev/rules.d holds only the rule: which hidraw
// nodes it gives the logged-in user ("uaccess").
#include "tests/support/TempFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// A keyboard with a standard keystroke interface (00) and the vendor interface (01), and a
// device of another maker whose second interface has a hidraw node as well.
std::string Devices() {
    std::string text;
    // A USB device "usb<bus>/<bus>-1" and, below it, one interface with a HID device and its
    // node; names are unique per bus, as the kernel's are.
    auto usb_device = [&](const std::string& bus, const char* vendor, const char* product) {
        text += "P: /devices/pci0000:00/usb" + bus + "/" + bus +
                "-1\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=" + vendor +
                "\nA: idProduct=" + product + "\n\n";
    };
    auto node = [&](const std::string& bus, const std::string& interface, const char* hidraw) {
        const std::string usb_interface =
            "/devices/pci0000:00/usb" + bus + "/" + bus + "-1/" + bus + "-1:1." + interface;
        const std::string hid = usb_interface + "/0003:" + bus + "000:0001.000" + interface;
        text += "P: " + usb_interface +
                "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=0" + interface +
                "\n\nP: " + hid + "\nE: SUBSYSTEM=hid\n\nP: " + hid + "/hidraw/" + hidraw +
                "\nN: " + hidraw + "\nE: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/" + hidraw + "\n\n";
    };
    usb_device("1", "060b", "650b");
    node("1", "0", "hidraw0");
    node("1", "1", "hidraw1");
    usb_device("2", "046d", "c077");
    node("2", "1", "hidraw5");
    return text;
}

std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    if (pipe) {
        ::pclose(pipe);
    }
    return output;
}

TEST(UdevRule, GivesTheUserOnlyTheKeyboardsVendorInterface) {
    if (::geteuid() != 0 || !std::filesystem::is_directory("/etc/udev/rules.d") ||
        Output("for p in udevadm umockdev-run unshare; do command -v $p; done | wc -l") != "3\n" ||
        Output("unshare --mount echo yes 2>/dev/null") != "yes\n") {
        GTEST_SKIP() << "needs root with mount namespaces, udev and umockdev-run";
    }
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "rules");
    std::filesystem::copy_file(KEYBOARD_RULES, folder.path() / "rules/70-halvra-keyboard.rules");
    std::ofstream(folder.path() / "devices.umockdev") << Devices();

    const std::pair<const char*, bool> nodes[] = {
        {"hidraw0", false}, // the keyboard's keystrokes
        {"hidraw1", true},  // the keyboard's vendor and media collections
        {"hidraw5", false}, // another device
    };
    for (const auto& [node, user_access] : nodes) {
        // udevadm test keeps a device database in /run/udev: the namespace gets a /run of its
        // own.
        const std::string tags =
            Output("cd '" + folder.folder() + "' && unshare --mount sh -c 'mount --bind rules " +
                   "/etc/udev/rules.d && mount -t tmpfs none /run && umockdev-run -d " +
                   "devices.umockdev -- udevadm test --action=add /sys/class/hidraw/" + node +
                   " 2>/dev/null' | grep '^CURRENT_TAGS='");
        EXPECT_EQ(tags.find("uaccess") != std::string::npos, user_access) << node << ": " << tags;
    }
}

} // namespace
