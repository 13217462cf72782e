#pragma once

#include <string>
#include <vector>

// Where a backend learns which devices exist: the entries present when it starts, then each one
// that appears, disappears or changes, on a descriptor the backend's thread polls.
namespace platform::devchannel {

class DeviceWatch {
public:
    enum class Change { appeared, disappeared, attributes };
    struct Event {
        Change change = Change::appeared;
        std::string name;
        // The device node and the HID device's sysfs folder, when the watch knows them; empty
        // when it knows only the name.
        std::string node;
        std::string hid_device;
    };

    virtual ~DeviceWatch() = default;
    // Starts watching; false when nothing can be watched.
    virtual bool open() = 0;
    virtual void close() = 0;
    // The descriptor that turns readable when events wait (-1 when closed).
    virtual int fd() const = 0;
    // The entries present now. Called after open(), so that none slips between the two.
    virtual std::vector<Event> present() = 0;
    // The events that have arrived, in order (never blocks).
    virtual std::vector<Event> read_events() = 0;
};

} // namespace platform::devchannel
