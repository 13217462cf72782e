/*
 * Tracks the devices that a DeviceWatch reports and serves their descriptors on one event-loop
 * thread. start_watching ends any earlier run, opens the watch, registers its descriptor with the
 * loop, offers each entry already present to the subclass's appeared(), and only then starts the
 * loop thread. Later watch changes reach on_watch_change on that thread. Subclasses keep opened
 * devices with add() and forget them with drop(). devices_ is read and changed under mutex_
 * because both the loop thread and callers such as stop() reach it.
 */
#include "platform/devchannel/WatchedBackend.h"

#include <algorithm>
#include <vector>

namespace platform::devchannel {

bool WatchedBackend::start_watching(BackendEvents& events, uint16_t vendor_id, uint16_t product_id,
                                    DeviceWatch& watch) {
    // stop() comes first, so a second start_watching ends the previous thread, devices and watch
    // before the fields are replaced.
    stop();
    events_ = &events;
    vendor_id_ = vendor_id;
    product_id_ = product_id;
    watch_ = &watch;
    // The watch comes first, so that no entry slips between the listing and the watch.
    if (!watch.open()) {
        return false;
    }
    loop_.rearm();
    loop_.add(watch.fd(), [this](short) { on_watch_change(); });
    // Entries already present are offered on the caller's thread before the loop thread exists, so
    // an add() made from appeared() here cannot race the loop.
    for (const DeviceWatch::Event& entry : watch.present()) {
        appeared(entry);
    }
    thread_ = std::thread([this] { loop_.run(); });
    return true;
}

void WatchedBackend::stop() {
    // The thread is quit and joined before any device is closed, so no readable callback can run
    // on a device while closing() handles it.
    loop_.quit();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The map is taken out under the lock and closed without it. Unlike drop(), this path
    // announces no device_removed.
    std::map<uint64_t, std::shared_ptr<OpenDevice>> devices;
    {
        std::lock_guard lock(mutex_);
        devices.swap(devices_);
    }
    for (const auto& [key, device] : devices) {
        loop_.remove(device->fd);
        closing(*device);
    }
    // watch_ is null until the first start_watching, so a destructor's stop() without a start
    // touches no watch.
    if (watch_) {
        loop_.remove(watch_->fd());
        watch_->close();
    }
}

bool WatchedBackend::known(const std::string& name) {
    std::lock_guard lock(mutex_);
    return std::any_of(devices_.begin(), devices_.end(),
                       [&](const auto& entry) { return entry.second->name == name; });
}

void WatchedBackend::add(const std::shared_ptr<OpenDevice>& device, const DeviceInfo& info,
                         std::function<void()> on_readable) {
    {
        std::lock_guard lock(mutex_);
        // Keys start at 1 and only grow, so a dropped device's key is never handed out again.
        device->key = next_key_++;
        devices_[device->key] = device;
    }
    // The device enters the map before its descriptor is watched, so a readable callback can
    // already find it with find_device.
    loop_.add(device->fd, [on_readable = std::move(on_readable)](short) { on_readable(); });
    events_->device_arrived(device->key, info);
}

void WatchedBackend::drop(uint64_t key) {
    std::shared_ptr<OpenDevice> device;
    {
        std::lock_guard lock(mutex_);
        // Lookup and erase happen under one lock, so a second drop of the same key returns here
        // and the removal is announced once.
        const auto it = devices_.find(key);
        if (it == devices_.end()) {
            return;
        }
        device = it->second;
        devices_.erase(it);
    }
    loop_.remove(device->fd);
    closing(*device);
    events_->device_removed(key);
}

std::shared_ptr<OpenDevice> WatchedBackend::find_device(uint64_t key) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(key);
    return it == devices_.end() ? nullptr : it->second;
}

void WatchedBackend::on_watch_change() {
    for (const auto& event : watch_->read_events()) {
        if (event.change != DeviceWatch::Change::disappeared) {
            appeared(event);
            continue;
        }
        // Several open devices may share the disappearing name. Their keys are gathered under the
        // lock and dropped after it, because drop() takes the same non-recursive mutex.
        std::vector<uint64_t> gone;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [key, device] : devices_) {
                if (device->name == event.name) {
                    gone.push_back(key);
                }
            }
        }
        for (uint64_t key : gone) {
            drop(key);
        }
    }
}

} // namespace platform::devchannel
