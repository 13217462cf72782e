/*
 * Matches the backends' devices against the caller's match record, one collection at a time. Each
 * backend gets its own Events adapter, so its events reach the channel tagged with that backend.
 * Matching collections get device ids and are kept in entries_, and a removal drops every entry
 * with that backend and device key. Notices raised on the thread inside start() go straight to the
 * sink; all others queue in pending_ for the notice thread, which calls the sink with the mutex
 * released. Input reports, writes and reads look an id up in entries_ under the mutex, then call
 * out with it released.
 */
#include "platform/devchannel/Channel.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform::devchannel {

// Tells the channel which backend an event came from: device keys are unique per backend only.
class Channel::Events final : public BackendEvents {
public:
    Events(Channel& channel, Backend* backend) : channel_(channel), backend_(backend) {}
    void device_arrived(uint64_t device_key, const DeviceInfo& device) override {
        channel_.arrived_from(backend_, device_key, device);
    }
    void device_removed(uint64_t device_key) override {
        channel_.removed_from(backend_, device_key);
    }
    void input_report(uint64_t device_key, size_t collection,
                      std::span<const uint8_t> report) override {
        channel_.input_from(backend_, device_key, collection, report);
    }

private:
    Channel& channel_;
    Backend* backend_;
};

// events_ is built in the same order as backends_, because start() pairs them by index.
Channel::Channel(std::vector<std::unique_ptr<Backend>> backends) : backends_(std::move(backends)) {
    for (auto& backend : backends_) {
        events_.push_back(std::make_unique<Events>(*this, backend.get()));
    }
    // Started last, once events_ is complete; it runs until the destructor sets closing_.
    notice_thread_ = std::thread([this] { run_notices(); });
}

Channel::~Channel() {
    // Stopping first means no backend event arrives after this point and pending_ is already empty
    // when the notice thread is told to close.
    stop();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    pending_changed_.notify_all();
    notice_thread_.join();
}

void Channel::set_match(const MatchRecord* match) {
    std::lock_guard lock(mutex_);
    // An absent record becomes all zero, which matches() treats as matching nothing.
    match_ = match ? *match : MatchRecord{};
}

void Channel::set_input_callback(InputCallback callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

bool Channel::start(NoticeSink sink, uint32_t message) {
    stop();
    uint16_t vendor = 0;
    uint16_t product = 0;
    {
        std::lock_guard lock(mutex_);
        sink_ = std::move(sink);
        message_ = message;
        started_ = true;
        // Read under the lock, but the backends start after it is released: a backend's start()
        // reports present devices through arrived_from(), which takes mutex_, a non-recursive
        // mutex.
        vendor = static_cast<uint16_t>(match_.vendor_id);
        product = static_cast<uint16_t>(match_.product_id);
    }
    bool any = false;
    // Marks this thread so that deliver() hands the present devices' notices straight to the sink.
    starter_.store(std::this_thread::get_id());
    for (size_t i = 0; i < backends_.size(); ++i) {
        // The call comes before `|| any`, so every backend starts even after an earlier one
        // succeeded.
        any = backends_[i]->start(*events_[i], vendor, product) || any;
    }
    starter_.store(std::thread::id());
    if (!any) {
        stop();
    }
    return any;
}

void Channel::stop() {
    // The backends stop outside the lock because their events take mutex_; once stop() returns,
    // none of them delivers again.
    for (auto& backend : backends_) {
        backend->stop();
    }
    std::lock_guard lock(mutex_);
    started_ = false;
    sink_ = nullptr;
    // Clearing pending_ drops notices not yet delivered; a sink call already running still
    // finishes.
    entries_.clear();
    pending_.clear();
}

bool Channel::matches(const DeviceInfo& device, CollectionUsage usage) const {
    if (match_.vendor_id == 0 && match_.product_id == 0) {
        return false;
    }
    if (device.vendor_id != match_.vendor_id || device.product_id != match_.product_id) {
        return false;
    }
    // Clamped so that a pair_count larger than the array never reads past it.
    const uint32_t pairs = std::min(match_.pair_count, kMaxMatchPairs);
    for (uint32_t i = 0; i < pairs; ++i) {
        if (match_.pairs[i].usage == usage.usage &&
            match_.pairs[i].usage_page == usage.usage_page) {
            return true;
        }
    }
    return false;
}

// Ids run from 1 to 0xFFFF so that the low 16 bits name a collection; ids in use are skipped.
uint32_t Channel::next_device_id() {
    for (;;) {
        // Wraps without ever giving 0: 5 becomes 6, and 0xFFFF becomes 0xFFFF % 0xFFFF + 1 = 1.
        last_id_ = last_id_ % 0xFFFF + 1;
        if (!find(last_id_)) {
            return last_id_;
        }
    }
}

const Channel::Entry* Channel::find(uint32_t device_id) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // Only the low 16 bits are compared, so 0x20005 finds the entry with id 5.
        return entry.device_id == (device_id & 0xFFFF);
    });
    return it == entries_.end() ? nullptr : &*it;
}

void Channel::arrived_from(Backend* backend, uint64_t device_key, const DeviceInfo& device) {
    std::vector<_DEVICE_STATE> notices;
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            return;
        }
        for (size_t i = 0; i < device.collections.size(); ++i) {
            const CollectionUsage usage = device.collections[i];
            if (!matches(device, usage)) {
                continue;
            }
            // Each matching collection gets its own id, so one device may be announced several
            // times in one call.
            const uint32_t id = next_device_id();
            entries_.push_back({id, backend, device_key, i, usage, device.firmware_version});
            notices.push_back({kArrived, id, pack_usage(usage.usage, usage.usage_page), 0});
        }
    }
    // Delivered after the lock is released, because deliver() locks for itself and the sink may
    // block.
    deliver(notices);
}

void Channel::removed_from(Backend* backend, uint64_t device_key) {
    std::vector<_DEVICE_STATE> notices;
    {
        std::lock_guard lock(mutex_);
        auto gone = [&](const Entry& entry) {
            return entry.backend == backend && entry.device_key == device_key;
        };
        for (const Entry& entry : entries_) {
            if (gone(entry)) {
                notices.push_back({kRemoved, entry.device_id,
                                   pack_usage(entry.usage.usage, entry.usage.usage_page), 0});
            }
        }
        // Erased only after the notices are gathered, so each removed entry yields exactly one
        // notice, in entry order.
        std::erase_if(entries_, gone);
    }
    deliver(notices);
}

void Channel::deliver(const std::vector<_DEVICE_STATE>& notices) {
    if (notices.empty()) {
        return;
    }
    std::unique_lock lock(mutex_);
    // Any other thread queues the whole vector as one entry, which keeps one device's notices
    // together.
    if (starter_.load() != std::this_thread::get_id()) {
        pending_.push_back(notices);
        pending_changed_.notify_all();
        return;
    }
    // Sink and message are copied so that the call runs unlocked while stop() may clear sink_.
    const NoticeSink sink = sink_;
    const uint32_t message = message_;
    lock.unlock();
    if (sink) {
        sink(message, notices);
    }
}

void Channel::run_notices() {
    std::unique_lock lock(mutex_);
    for (;;) {
        pending_changed_.wait(lock, [this] { return closing_ || !pending_.empty(); });
        // Closing is checked before the queue, so notices still queued at that point are never
        // delivered.
        if (closing_) {
            return;
        }
        const std::vector<_DEVICE_STATE> notices = std::move(pending_.front());
        pending_.pop_front();
        const NoticeSink sink = sink_;
        const uint32_t message = message_;
        // delivering_ lets wait_notices_delivered() see a running sink call even when the queue is
        // already empty.
        delivering_ = true;
        lock.unlock();
        if (sink) {
            sink(message, notices);
        }
        lock.lock();
        delivering_ = false;
        // Wakes waiters in wait_notices_delivered() so they check the condition again.
        pending_changed_.notify_all();
    }
}

bool Channel::wait_notices_delivered(uint32_t timeout_ms) {
    std::unique_lock lock(mutex_);
    return pending_changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                     [this] { return pending_.empty() && !delivering_; });
}

void Channel::input_from(Backend* backend, uint64_t device_key, size_t collection,
                         std::span<const uint8_t> report) {
    InputCallback callback;
    uint32_t id = 0;
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.backend == backend && entry.device_key == device_key &&
                   entry.collection == collection;
        });
        // Reports of collections that were never announced, or that arrive while no callback is
        // set, are dropped.
        if (it == entries_.end() || !callback_) {
            return;
        }
        // Copied so that the callback runs unlocked, even while set_input_callback() replaces it.
        callback = callback_;
        id = it->device_id;
    }
    callback(id, report.data(), static_cast<uint32_t>(report.size()));
}

std::optional<Channel::Entry> Channel::entry_for(uint32_t device_id) const {
    std::lock_guard lock(mutex_);
    const Entry* found = find(device_id);
    return found ? std::optional<Entry>(*found) : std::nullopt;
}

bool Channel::write_report(uint32_t device_id, const uint8_t* buffer, uint32_t length) {
    if (!buffer || length == 0 || length > kMaxReportBytes) {
        return false;
    }
    // The entry is a copy, so the backend call runs without the lock; its backend pointer refers
    // into backends_, which lives as long as the channel.
    const auto entry = entry_for(device_id);
    return entry && entry->backend->write(entry->device_key, entry->collection, {buffer, length});
}

bool Channel::read_report(uint32_t device_id, uint8_t* buffer, uint32_t length) {
    if (!buffer || length == 0 || length > kMaxReportBytes) {
        return false;
    }
    const auto entry = entry_for(device_id);
    return entry &&
           entry->backend->read_answer(entry->device_key, entry->collection, {buffer, length});
}

uint16_t Channel::firmware_version() const {
    std::lock_guard lock(mutex_);
    // back() is the most recent arrival: entries are appended, and erase_if keeps the order of the
    // rest.
    return entries_.empty() ? 0 : entries_.back().firmware_version;
}

} // namespace platform::devchannel
