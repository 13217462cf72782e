#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/EventLoop.h"
#include "platform/devchannel/FolderWatch.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::devchannel {

// Virtual devices: each is a Unix socket endpoint in one folder. An endpoint appearing is a
// device arriving (its hello names it), an endpoint disappearing or hanging up is its removal.
class VirtualBackend final : public Backend {
public:
    explicit VirtualBackend(std::string folder);
    ~VirtualBackend() override;

    bool start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) override;
    void stop() override;
    bool write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) override;
    bool read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) override;

    // How long a read waits for the device's answer, on the process clock.
    static constexpr uint32_t kAnswerTimeoutMs = 1000;
    // How long a new endpoint has to introduce itself, in real time.
    static constexpr int kHelloTimeoutMs = 2000;

private:
    struct Endpoint;

    void connect_endpoint(const std::string& name);
    void drop_endpoint(uint64_t key);
    void on_folder_change();
    void on_readable(const std::shared_ptr<Endpoint>& endpoint);
    void take_frames(Endpoint& endpoint);
    std::shared_ptr<Endpoint> find(uint64_t key);

    std::string folder_;
    BackendEvents* events_ = nullptr;
    uint16_t vendor_id_ = 0;
    uint16_t product_id_ = 0;
    FolderWatch watch_;
    EventLoop loop_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<uint64_t, std::shared_ptr<Endpoint>> endpoints_;
    uint64_t next_key_ = 1;
};

} // namespace platform::devchannel
