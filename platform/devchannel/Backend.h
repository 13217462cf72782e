#pragma once

#include "platform/devchannel/Records.h"

#include <cstdint>
#include <span>
#include <vector>

// The transports behind the device channel. A backend finds devices, reports their arrival and
// removal, reads their input reports on a thread of its own and writes reports on request.
namespace platform::devchannel {

// A device as a backend sees it: identity, firmware and its top-level collections in order.
struct DeviceInfo {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    uint16_t firmware_version = 0; // binary-coded decimal
    std::vector<CollectionUsage> collections;
};

// Where a backend sends what it observes. A device key is unique within its backend for as long
// as the device is present; collection is an index into DeviceInfo::collections.
class BackendEvents {
public:
    virtual ~BackendEvents() = default;
    virtual void device_arrived(uint64_t device_key, const DeviceInfo& device) = 0;
    virtual void device_removed(uint64_t device_key) = 0;
    // report includes the report number as its first byte (0 when the device numbers none).
    virtual void input_report(uint64_t device_key, size_t collection,
                              std::span<const uint8_t> report) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Reports the devices of this vendor and product present now, on the calling thread, then
    // watches for arrivals, removals and input reports on the backend's own thread. False when
    // the backend cannot watch at all.
    virtual bool start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) = 0;
    // Ends watching and forgets every device; no event is delivered after it returns.
    virtual void stop() = 0;
    // Writes one report (without report number) to a collection.
    virtual bool write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) = 0;
    // Fetches the device's current answer on a collection into answer.
    virtual bool read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) = 0;
};

} // namespace platform::devchannel
