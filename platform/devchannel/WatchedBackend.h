#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/DeviceWatch.h"
#include "platform/devchannel/EventLoop.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::devchannel {

// An open device of a watched backend: its descriptor, its name in the watch and its key.
struct OpenDevice {
    virtual ~OpenDevice() = default;
    int fd = -1;
    std::string name;
    uint64_t key = 0;
};

// A backend whose devices a watch reports: it offers the entries present at start, follows
// those that appear and disappear, and serves the open devices on one thread.
// Subclasses call stop() in their destructor.
class WatchedBackend : public Backend {
public:
    void stop() override;

protected:
    // Opens the watch, offers each entry present to appeared(), starts the thread. The watch
    // stays the subclass's and must outlive stop().
    bool start_watching(BackendEvents& events, uint16_t vendor_id, uint16_t product_id,
                        DeviceWatch& watch);
    // An entry appeared or changed; the subclass opens it when it is a wanted device.
    virtual void appeared(const DeviceWatch::Event& entry) = 0;
    // The device is leaving; its descriptor is no longer watched.
    virtual void closing(OpenDevice&) {}

    bool known(const std::string& name);
    // Keeps an open device, watches its descriptor and announces it.
    void add(const std::shared_ptr<OpenDevice>& device, const DeviceInfo& info,
             std::function<void()> on_readable);
    // Forgets a device and announces its removal, once.
    void drop(uint64_t key);
    std::shared_ptr<OpenDevice> find_device(uint64_t key);

    BackendEvents* events_ = nullptr;
    uint16_t vendor_id_ = 0;
    uint16_t product_id_ = 0;

private:
    void on_watch_change();

    DeviceWatch* watch_ = nullptr;
    EventLoop loop_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<uint64_t, std::shared_ptr<OpenDevice>> devices_;
    uint64_t next_key_ = 1;
};

} // namespace platform::devchannel
