/*
 * Keeps the device channel's collection notices in arrival order. An arrival replaces the entry
 * with the same usage_and_page or is appended. A removal drops the first entry whose device id
 * matches in its low 16 bits. A lookup returns such a masked device id for a usage.
 */
#include "agent/CollectionList.h"

#include <algorithm>

namespace dc = platform::devchannel;

namespace {

constexpr uint32_t kIdMask = 0xFFFF;

} // namespace

bool CollectionList::Arrive(const Notice& notice) {
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Notice& entry) {
        return entry.usage_and_page == notice.usage_and_page;
    });
    if (same != entries_.end()) {
        *same = notice;
        return false;
    }
    entries_.push_back(notice);
    // The count can only become even on an append: a second arrival gives 2 and true, a third
    // gives 3 and false, and a replacement returns false whatever the count.
    return entries_.size() % 2 == 0;
}

bool CollectionList::Remove(const Notice& notice, bool channel_open) {
    if (entries_.empty()) {
        return true;
    }
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Notice& entry) {
        // Removal matches by masked device id, not by usage, so it can drop an entry other than
        // the one that arrived with this notice's usage.
        return (entry.device_id & kIdMask) == (notice.device_id & kIdMask);
    });
    if (it != entries_.end()) {
        entries_.erase(it);
    }
    return entries_.empty() && channel_open;
}

uint32_t CollectionList::DeviceId(platform::devchannel::CollectionUsage usage) const {
    if (entries_.empty()) {
        return 0;
    }
    const uint32_t wanted = dc::pack_usage(usage.usage, usage.usage_page);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Notice& entry) { return entry.usage_and_page == wanted; });
    const Notice& entry = it != entries_.end() ? *it : entries_.back();
    return entry.device_id & kIdMask;
}
