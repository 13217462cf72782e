#pragma once

#include "platform/devchannel/DeviceWatch.h"

#include <string>
#include <vector>

struct udev;
struct udev_device;
struct udev_monitor;

// Follows the devices of one kernel subsystem through udev. Its monitor reports a device only
// after udev's rules have run, so a node it names already carries the access the rules give
// (a node seen in /dev may not yet: opening it then fails and the device would be missed).
namespace platform::devchannel {

class UdevWatch final : public DeviceWatch {
public:
    explicit UdevWatch(std::string subsystem = "hidraw");
    ~UdevWatch() override;
    UdevWatch(const UdevWatch&) = delete;
    UdevWatch& operator=(const UdevWatch&) = delete;

    // Whether a udev daemon runs on this system (without one its monitor hears nothing).
    static bool available();

    bool open() override;
    void close() override;
    int fd() const override;
    std::vector<Event> present() override;
    std::vector<Event> read_events() override;

private:
    std::string subsystem_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

} // namespace platform::devchannel
