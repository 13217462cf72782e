#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/Records.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace platform::devchannel {

// Called for every input report of an announced collection, on a backend's thread. The report
// starts with its report number.
using InputCallback =
    std::function<void(uint32_t device_id, const uint8_t* report, uint32_t length)>;

// Receives the collection notices, synchronously: the records live only during the call. Every
// call carries the notices of one device's arrival or removal together, in collection order, so
// that a receiver never acts on a device whose other collections are still on their way. The
// notices of devices present at start come on the thread that calls start(); later ones on the
// channel's notice thread, one call at a time and in order. A sink may block (a message sent to
// a window on another thread): the backends keep reading meanwhile, and stop() never waits for
// it, so stopping on the window's own thread cannot lock up.
using NoticeSink = std::function<void(uint32_t message, std::span<const _DEVICE_STATE> notices)>;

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
    // Waits up to timeout_ms of real time until every notice queued so far has been handed to
    // the sink and the sink has returned. Tests use it to see a plug or unplug through.
    bool wait_notices_delivered(uint32_t timeout_ms);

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
    void run_notices();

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
    // The thread inside start(): its notices go straight to the sink.
    std::atomic<std::thread::id> starter_{};
    // Notices from the backends' threads wait here for the notice thread, one entry per device.
    std::deque<std::vector<_DEVICE_STATE>> pending_;
    std::condition_variable pending_changed_;
    bool delivering_ = false;
    bool closing_ = false;
    std::thread notice_thread_;
};

} // namespace platform::devchannel
