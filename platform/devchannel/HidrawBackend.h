#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/EventLoop.h"
#include "platform/devchannel/FolderWatch.h"
#include "platform/devchannel/NodeIo.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::devchannel {

// Where the hidraw backend looks; tests point both at a folder of their own.
struct HidrawFolders {
    std::string sysfs_class = "/sys/class/hidraw";
    std::string dev = "/dev";
};

// Real keyboards: the kernel's /dev/hidrawN nodes. A node whose HID device has the wanted ids
// becomes a device with the top-level collections of its report descriptor; nodes come and go
// as the folder of device nodes says.
class HidrawBackend final : public Backend {
public:
    HidrawBackend(HidrawFolders folders, NodeIo& io);
    ~HidrawBackend() override;

    bool start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) override;
    void stop() override;
    bool write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) override;
    bool read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) override;

private:
    struct Node;

    void try_add(const std::string& name);
    void drop(uint64_t key);
    void on_folder_change();
    void on_readable(const std::shared_ptr<Node>& node);
    std::shared_ptr<Node> find(uint64_t key);

    HidrawFolders folders_;
    NodeIo& io_;
    BackendEvents* events_ = nullptr;
    uint16_t vendor_id_ = 0;
    uint16_t product_id_ = 0;
    FolderWatch watch_;
    EventLoop loop_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<uint64_t, std::shared_ptr<Node>> nodes_;
    uint64_t next_key_ = 1;
};

} // namespace platform::devchannel
