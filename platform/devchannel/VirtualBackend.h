#pragma once

#include "platform/devchannel/FolderWatch.h"
#include "platform/devchannel/VirtualProtocol.h"
#include "platform/devchannel/WatchedBackend.h"

#include <string>

namespace platform::devchannel {

// Virtual devices: each is a Unix socket endpoint in one folder. An endpoint appearing is a
// device arriving (its hello names it), an endpoint disappearing or hanging up is its removal.
class VirtualBackend final : public WatchedBackend {
public:
    explicit VirtualBackend(std::string folder);
    ~VirtualBackend() override;

    bool start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) override;
    bool write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) override;
    bool read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) override;

    // How long a read waits for the device's answer, on the process clock.
    static constexpr uint32_t kAnswerTimeoutMs = 1000;
    // How long a write may wait for a device that does not read, in real time. A keyboard
    // reads a report in well under a millisecond; one that stalls costs the caller no more.
    static constexpr int kWriteDeadlineMs = 100;
    // How long a new endpoint has to introduce itself, in real time.
    static constexpr int kHelloTimeoutMs = 2000;

private:
    struct Endpoint;

    void appeared(const DeviceWatch::Event& entry) override;
    void closing(OpenDevice& device) override;
    void on_readable(const std::shared_ptr<Endpoint>& endpoint);
    void take_frame(Endpoint& endpoint, const virtual_hid::Frame& frame);
    std::shared_ptr<Endpoint> find(uint64_t key);

    std::string folder_;
    FolderWatch watch_;
};

} // namespace platform::devchannel
