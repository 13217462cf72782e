#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What sysfs tells about a hidraw node: the HID device's ids, its report descriptor and the
// firmware version of the USB device above it.
namespace platform::devchannel::sysfs_hid {

struct Ids {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
};

// The ids of a "HID_ID=0003:0000060B:0000650B" line of a uevent text.
std::optional<Ids> parse_hid_id(std::string_view uevent);
// The binary-coded "bcdDevice" text ("0105") as a number.
std::optional<uint16_t> parse_bcd(std::string_view text);

struct NodeInfo {
    Ids ids;
    std::vector<uint8_t> descriptor;
    uint16_t firmware_version = 0; // 0 when no USB device lies above
};

// Reads the HID device folder's "uevent" and "report_descriptor" and the nearest "bcdDevice"
// above it. Nothing when the ids or the descriptor cannot be read.
std::optional<NodeInfo> read_hid_device(const std::string& hid_device);
// The HID device of a node of the class folder: <class_folder>/<node>/device.
std::string hid_device_of(const std::string& class_folder, const std::string& node);

} // namespace platform::devchannel::sysfs_hid
