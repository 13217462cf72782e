#pragma once

#include <cstddef>
#include <cstdint>

// The records the device channel exchanges with its caller, byte for byte.
namespace platform::devchannel {

inline constexpr uint32_t kMaxMatchPairs = 10;

// Which collections the caller wants to hear about: a vendor and product, and up to ten
// (usage, usage page) pairs. An all-zero record matches nothing.
struct MatchRecord {
    uint32_t vendor_id;
    uint32_t product_id;
    uint32_t pair_count; // pairs in use, at most kMaxMatchPairs
    struct Pair {
        uint32_t usage;
        uint32_t usage_page;
    } pairs[kMaxMatchPairs];
};
static_assert(sizeof(MatchRecord) == 92);
static_assert(offsetof(MatchRecord, pairs) == 12);

// The notice of a collection arriving or leaving. The low 16 bits of device_id name the
// collection in every later call; usage_and_page holds the usage in its upper 16 bits and the
// usage page in its low 16 bits.
struct _DEVICE_STATE {
    uint32_t state; // kArrived or kRemoved
    uint32_t device_id;
    uint32_t usage_and_page;
    uint32_t reserved; // always 0
};
static_assert(sizeof(_DEVICE_STATE) == 16);
static_assert(offsetof(_DEVICE_STATE, usage_and_page) == 8);

inline constexpr uint32_t kRemoved = 0;
inline constexpr uint32_t kArrived = 1;

inline constexpr uint16_t usage_of(const _DEVICE_STATE& notice) {
    return static_cast<uint16_t>(notice.usage_and_page >> 16);
}
inline constexpr uint16_t usage_page_of(const _DEVICE_STATE& notice) {
    return static_cast<uint16_t>(notice.usage_and_page & 0xFFFF);
}
inline constexpr uint32_t pack_usage(uint16_t usage, uint16_t usage_page) {
    return (static_cast<uint32_t>(usage) << 16) | usage_page;
}

// One top-level collection of a device: what it is for. Usage first, as in the match record.
struct CollectionUsage {
    uint16_t usage = 0;
    uint16_t usage_page = 0;
    bool operator==(const CollectionUsage&) const = default;
};

// Every report the channel carries fits in this many bytes (report number excluded).
inline constexpr size_t kMaxReportBytes = 64;

} // namespace platform::devchannel
