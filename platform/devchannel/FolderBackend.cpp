/*
 * Tracks devices named by the entries of a watched folder. start_watching opens the watch,
 * registers it with the event loop, offers each entry already listed to appeared, and then runs
 * the loop on its own thread. Devices live in a key-indexed map under mutex_, because known and
 * find_device may run off the loop thread. add assigns a key and reports the arrival; drop closes
 * the device and reports its removal. stop quits and joins the loop before closing any device.
 */
#include "platform/devchannel/FolderBackend.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace platform::devchannel {

bool FolderBackend::start_watching(BackendEvents& events, uint16_t vendor_id, uint16_t product_id,
                                   const std::string& watched, const std::string& listed) {
    // Restarting first tears down any earlier thread, watch and devices, so thread_ is never
    // reassigned while still joinable.
    stop();
    events_ = &events;
    vendor_id_ = vendor_id;
    product_id_ = product_id;
    // The watch comes first, so that no entry slips between the listing and the watch.
    if (!watch_.open(watched)) {
        log::warning("device channel: cannot watch " + watched);
        return false;
    }
    // Clears a quit left by an earlier stop; otherwise the new loop would return at once.
    loop_.rearm();
    loop_.add(watch_.fd(), [this](short) { on_folder_change(); });
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(listed, error)) {
        appeared(entry.path().filename().string());
    }
    thread_ = std::thread([this] { loop_.run(); });
    return true;
}

void FolderBackend::stop() {
    loop_.quit();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Devices are moved out under the lock and closed outside it, so closing() does not run while
    // mutex_ is held here.
    std::map<uint64_t, std::shared_ptr<OpenDevice>> devices;
    {
        std::lock_guard lock(mutex_);
        devices.swap(devices_);
    }
    for (const auto& [key, device] : devices) {
        loop_.remove(device->fd);
        closing(*device);
    }
    loop_.remove(watch_.fd());
    watch_.close();
}

bool FolderBackend::known(const std::string& name) {
    std::lock_guard lock(mutex_);
    return std::any_of(devices_.begin(), devices_.end(),
                       [&](const auto& entry) { return entry.second->name == name; });
}

void FolderBackend::add(const std::shared_ptr<OpenDevice>& device, const DeviceInfo& info,
                        std::function<void()> on_readable) {
    {
        std::lock_guard lock(mutex_);
        // Keys come from a counter that only grows, so a device that returns after removal gets a
        // new key.
        device->key = next_key_++;
        devices_[device->key] = device;
    }
    loop_.add(device->fd, [on_readable = std::move(on_readable)](short) { on_readable(); });
    events_->device_arrived(device->key, info);
}

void FolderBackend::drop(uint64_t key) {
    std::shared_ptr<OpenDevice> device;
    {
        std::lock_guard lock(mutex_);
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

std::shared_ptr<OpenDevice> FolderBackend::find_device(uint64_t key) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(key);
    return it == devices_.end() ? nullptr : it->second;
}

void FolderBackend::on_folder_change() {
    for (const auto& event : watch_.read_events()) {
        // Appearances and attribute changes both go to appeared, which may retry a node it could
        // not use before.
        if (event.change != FolderWatch::Change::disappeared) {
            appeared(event.name);
            continue;
        }
        std::vector<uint64_t> gone;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [key, device] : devices_) {
                if (device->name == event.name) {
                    gone.push_back(key);
                }
            }
        }
        // Every device with the vanished name is dropped; they are collected first because drop
        // takes mutex_ itself.
        for (uint64_t key : gone) {
            drop(key);
        }
    }
}

} // namespace platform::devchannel
