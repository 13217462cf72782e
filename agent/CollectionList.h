#pragma once

#include "platform/devchannel/Records.h"

#include <cstdint>
#include <optional>
#include <vector>

// The keyboard's HID collections as the device channel announced them, in arrival order, and
// what their arrival or removal means for the connection.
class CollectionList {
public:
    using Notice = platform::devchannel::_DEVICE_STATE;

    // Records an arrival (replacing an entry of the same usage and usage page). True when the
    // keyboard now counts as connected: an even, non-zero number of collections.
    bool Arrive(const Notice& notice);
    // Removes the entry of the notice's collection. True when the keyboard counts as removed:
    // the list became empty while the channel was open, or it was empty already.
    bool Remove(const Notice& notice, bool channel_open);
    // The device id for a usage: the first entry with that usage and usage page, else the last
    // entry, else 0.
    uint32_t DeviceId(platform::devchannel::CollectionUsage usage) const;

private:
    std::vector<Notice> entries_;
};
