#include "platform/devchannel/UdevWatch.h"

#include "platform/base/Log.h"

#include <libudev.h>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace platform::devchannel {
namespace {

const char* text_or_empty(const char* text) {
    return text ? text : "";
}

// What an action means to the watch; bind, unbind and move change nothing it reports.
std::optional<DeviceWatch::Change> change_of(const char* action) {
    const std::string_view name = text_or_empty(action);
    if (name == "add") {
        return DeviceWatch::Change::appeared;
    }
    if (name == "remove") {
        return DeviceWatch::Change::disappeared;
    }
    if (name == "change") {
        return DeviceWatch::Change::attributes;
    }
    return std::nullopt;
}

// The device's name, node and the sysfs folder of the HID device above it. A device that is
// going away may have lost its parent: its name is all a removal needs.
DeviceWatch::Event event_of(udev_device* device, DeviceWatch::Change change) {
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    return {change, text_or_empty(udev_device_get_sysname(device)),
            text_or_empty(udev_device_get_devnode(device)),
            hid ? text_or_empty(udev_device_get_syspath(hid)) : ""};
}

} // namespace

UdevWatch::UdevWatch(std::string subsystem) : subsystem_(std::move(subsystem)) {}

UdevWatch::~UdevWatch() {
    close();
}

bool UdevWatch::available() {
    return access("/run/udev/control", F_OK) == 0;
}

bool UdevWatch::open() {
    close();
    udev_ = udev_new();
    monitor_ = udev_ ? udev_monitor_new_from_netlink(udev_, "udev") : nullptr;
    if (!monitor_ ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, subsystem_.c_str(), nullptr) <
            0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        log::warning("device channel: cannot follow " + subsystem_ + " devices through udev");
        close();
        return false;
    }
    return true;
}

void UdevWatch::close() {
    if (monitor_) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    if (udev_) {
        udev_unref(udev_);
        udev_ = nullptr;
    }
}

int UdevWatch::fd() const {
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

// Devices udev has not finished with are offered too: one that cannot be opened yet is taken
// when the monitor reports it.
std::vector<DeviceWatch::Event> UdevWatch::present() {
    std::vector<Event> entries;
    udev_enumerate* enumerate = udev_ ? udev_enumerate_new(udev_) : nullptr;
    if (!enumerate) {
        return entries;
    }
    udev_enumerate_add_match_subsystem(enumerate, subsystem_.c_str());
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        const char* path = udev_list_entry_get_name(entry);
        if (udev_device* device = udev_device_new_from_syspath(udev_, path)) {
            entries.push_back(event_of(device, Change::appeared));
            udev_device_unref(device);
        }
    }
    udev_enumerate_unref(enumerate);
    return entries;
}

std::vector<DeviceWatch::Event> UdevWatch::read_events() {
    std::vector<Event> events;
    while (udev_device* device = monitor_ ? udev_monitor_receive_device(monitor_) : nullptr) {
        if (const auto change = change_of(udev_device_get_action(device))) {
            events.push_back(event_of(device, *change));
        }
        udev_device_unref(device);
    }
    return events;
}

} // namespace platform::devchannel
