#pragma once

#include "platform/devchannel/NodeIo.h"
#include "platform/devchannel/WatchedBackend.h"

#include <memory>
#include <string>

namespace platform::devchannel {

// Where the hidraw backend looks when it watches the folder of device nodes itself; tests point
// both at a folder of their own.
struct HidrawFolders {
    std::string sysfs_class = "/sys/class/hidraw";
    std::string dev = "/dev";
};

// Real keyboards: the kernel's /dev/hidrawN nodes. A node whose HID device has the wanted ids
// becomes a device with the top-level collections of its report descriptor; nodes come and go
// as the watch says: udev's (it reports a node once its rules gave the user access) or, where
// udev does not run, the folder of device nodes.
class HidrawBackend final : public WatchedBackend {
public:
    HidrawBackend(HidrawFolders folders, NodeIo& io);
    // Follows the nodes a watch reports (events carrying their node and HID device paths).
    HidrawBackend(std::unique_ptr<DeviceWatch> watch, NodeIo& io);
    ~HidrawBackend() override;

    bool start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) override;
    bool write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) override;
    bool read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) override;

private:
    struct Node;

    void appeared(const DeviceWatch::Event& event) override;
    DeviceWatch::Event with_paths(DeviceWatch::Event entry) const;
    void on_readable(const std::shared_ptr<Node>& node);
    std::shared_ptr<Node> find(uint64_t key);

    HidrawFolders folders_;
    std::unique_ptr<DeviceWatch> watch_;
    NodeIo& io_;
};

} // namespace platform::devchannel
