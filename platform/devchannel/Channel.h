#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/Records.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::devchannel {

// Called for every input report of an announced collection, on a backend's thread. The report
// starts with its report number.
using InputCallback =
    std::function<void(uint32_t device_id, const uint8_t* report, uint32_t length)>;

// Receives the collection notices, synchronously: the record lives only during the call.
using NoticeSink = std::function<void(uint32_t message, const _DEVICE_STATE& notice)>;

// The device channel: matches collections of the backends' devices against the caller's match
// record, gives each matching collection a device id, announces it, routes writes, reads and
// input reports. Several backends run side by side.
class Channel final {
public:
    explicit Channel(std::vector<std::unique_ptr<Backend>> backends);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // nullptr or an all-zero record clears the match.
    void set_match(const MatchRecord* match);
    void set_input_callback(InputCallback callback);
    // Announces the matching collections present now (on this thread), then keeps watching.
    bool start(NoticeSink sink, uint32_t message);
    void stop();
    bool write_report(uint32_t device_id, const uint8_t* buffer, uint32_t length);
    bool read_report(uint32_t device_id, uint8_t* buffer, uint32_t length);
    // The firmware version of the device whose collections arrived last (0 when none is
    // present).
    uint16_t firmware_version() const;

private:
    struct Entry {
        uint32_t device_id;
        Backend* backend;
        uint64_t device_key;
        size_t collection;
        CollectionUsage usage;
        uint16_t firmware_version;
    };
    class Events;

    void arrived_from(Backend* backend, uint64_t device_key, const DeviceInfo& device);
    void removed_from(Backend* backend, uint64_t device_key);
    void input_from(Backend* backend, uint64_t device_key, size_t collection,
                    std::span<const uint8_t> report);
    bool matches(const DeviceInfo& device, CollectionUsage usage) const;
    uint32_t next_device_id();
    const Entry* find(uint32_t device_id) const;
    std::optional<Entry> entry_for(uint32_t device_id) const;
    void deliver(const std::vector<_DEVICE_STATE>& notices);

    std::vector<std::unique_ptr<Backend>> backends_;
    std::vector<std::unique_ptr<Events>> events_;
    mutable std::mutex mutex_;
    MatchRecord match_{};
    InputCallback callback_;
    NoticeSink sink_;
    uint32_t message_ = 0;
    bool started_ = false;
    std::vector<Entry> entries_;
    uint32_t last_id_ = 0;
    // Keeps notices of different backends in one order for the sink.
    std::mutex notice_mutex_;
};

} // namespace platform::devchannel
