/*
 * Reads a HID report descriptor into its top-level collections, each with its usage and the size
 * in bits of every report it declares, keyed by kind and report number. item_at decodes one short
 * or long item at a time. Parser applies the items, tracking global state with push and pop, the
 * first usage since the last main item, and collection depth. Parsing stops at the first truncated
 * or malformed item and keeps what it had gathered. The helpers then say whether report numbers
 * are used, give a collection's first report of a kind, and map an input number to its collection.
 */
#include "platform/devchannel/ReportDescriptor.h"

#include <algorithm>
#include <optional>

namespace platform::devchannel {
namespace {

// Item tags of the short items this reader needs (type in bits 2-3, tag in bits 4-7).
enum : uint8_t {
    kMainInput = 0x80,
    kMainOutput = 0x90,
    kMainCollection = 0xA0,
    kMainFeature = 0xB0,
    kMainEndCollection = 0xC0,
    kGlobalUsagePage = 0x04,
    kGlobalReportSize = 0x74,
    kGlobalReportId = 0x84,
    kGlobalReportCount = 0x94,
    kGlobalPush = 0xA4,
    kGlobalPop = 0xB4,
    kLocalUsage = 0x08,
};
// A long item's second byte is its data length, so the item spans that length plus three bytes and
// is skipped whole.
constexpr uint8_t kLongItem = 0xFE;
// Bounds on nesting and on pushed globals; exceeding either ends parsing instead of growing
// without limit.
constexpr size_t kMaxDepth = 32;
constexpr size_t kMaxPush = 16;

struct Globals {
    uint16_t usage_page = 0;
    uint32_t report_size = 0;
    uint32_t report_count = 0;
    uint8_t report_id = 0;
};

struct Item {
    uint8_t tag;
    uint32_t value;
    size_t size;
};

// The item at offset, or nothing when it runs past the end.
std::optional<Item> item_at(std::span<const uint8_t> bytes, size_t offset) {
    const uint8_t prefix = bytes[offset];
    if (prefix == kLongItem) {
        if (offset + 1 >= bytes.size()) {
            return std::nullopt;
        }
        const size_t total = 3 + bytes[offset + 1];
        return offset + total <= bytes.size() ? std::optional<Item>({kLongItem, 0, total})
                                              : std::nullopt;
    }
    // Size code 3 means four data bytes: codes 0, 1, 2 and 3 give 0, 1, 2 and 4.
    const size_t data = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (offset + 1 + data > bytes.size()) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < data; ++i) {
        // Data is little-endian: bytes 0x34 0x12 give 0x1234.
        value |= static_cast<uint32_t>(bytes[offset + 1 + i]) << (8 * i);
    }
    // Masking off the size bits makes the tag match the enum whatever the data length.
    return Item{static_cast<uint8_t>(prefix & 0xFC), value, 1 + data};
}

class Parser {
public:
    std::vector<TopLevelCollection> run(std::span<const uint8_t> bytes) {
        for (size_t offset = 0; offset < bytes.size();) {
            const auto item = item_at(bytes, offset);
            // A truncated item or a refused one ends parsing; collections found so far are still
            // returned.
            if (!item || !take(*item)) {
                break;
            }
            offset += item->size;
        }
        return std::move(result_);
    }

private:
    // False ends parsing: the descriptor is malformed beyond this point.
    bool take(const Item& item) {
        switch (item.tag) {
        case kGlobalUsagePage: globals_.usage_page = static_cast<uint16_t>(item.value); break;
        case kGlobalReportSize: globals_.report_size = item.value; break;
        case kGlobalReportCount: globals_.report_count = item.value; break;
        case kGlobalReportId: globals_.report_id = static_cast<uint8_t>(item.value); break;
        case kGlobalPush: return push();
        case kGlobalPop: return pop();
        case kLocalUsage: add_usage(item.value); break;
        case kMainCollection: return open_collection();
        case kMainEndCollection: return close_collection();
        case kMainInput: add_report(ReportKind::input); break;
        case kMainOutput: add_report(ReportKind::output); break;
        case kMainFeature: add_report(ReportKind::feature); break;
        default: break;
        }
        return true;
    }

    bool push() {
        if (stack_.size() >= kMaxPush) {
            return false;
        }
        stack_.push_back(globals_);
        return true;
    }
    bool pop() {
        if (stack_.empty()) {
            return false;
        }
        globals_ = stack_.back();
        stack_.pop_back();
        return true;
    }
    // A four-byte usage carries its own usage page in the upper half.
    void add_usage(uint32_t value) {
        // Only the first usage before a main item counts; the others are ignored until a main item
        // clears them.
        if (!first_usage_) {
            first_usage_ = value;
            first_usage_page_ = globals_.usage_page;
        }
    }
    bool open_collection() {
        if (depth_ >= kMaxDepth) {
            return false;
        }
        // Only outermost collections become results; nested ones just raise the depth.
        if (depth_ == 0) {
            TopLevelCollection collection;
            const uint32_t usage = first_usage_.value_or(0);
            collection.usage.usage = static_cast<uint16_t>(usage & 0xFFFF);
            // A four-byte usage 0x000C0001 gives usage 1 on page 0x0C; a short usage takes the
            // usage page current when it was seen.
            collection.usage.usage_page =
                usage > 0xFFFF ? static_cast<uint16_t>(usage >> 16) : first_usage_page_;
            result_.push_back(collection);
        }
        ++depth_;
        clear_locals();
        return true;
    }
    bool close_collection() {
        if (depth_ == 0) {
            return false;
        }
        --depth_;
        clear_locals();
        return true;
    }
    void add_report(ReportKind kind) {
        // A main item ends the scope of local usages, so they are cleared even when the report
        // lies outside any collection.
        clear_locals();
        if (depth_ == 0 || result_.empty()) {
            return;
        }
        auto& reports = result_.back().reports;
        // Size 8 and count 64 add 512 bits; a product above 2^20 is clamped, and each running
        // total is capped at 2^24, keeping later byte counts small.
        const uint64_t bits = static_cast<uint64_t>(globals_.report_size) * globals_.report_count;
        const uint32_t added = static_cast<uint32_t>(std::min<uint64_t>(bits, 1u << 20));
        for (ReportInfo& report : reports) {
            // Main items sharing kind and number add up into one report, as fields of the same
            // report.
            if (report.kind == kind && report.report_id == globals_.report_id) {
                report.bits = std::min<uint32_t>(report.bits + added, 1u << 24);
                return;
            }
        }
        reports.push_back({kind, globals_.report_id, added});
    }
    void clear_locals() {
        first_usage_.reset();
        first_usage_page_ = 0;
    }

    Globals globals_;
    std::vector<Globals> stack_;
    std::optional<uint32_t> first_usage_;
    uint16_t first_usage_page_ = 0;
    size_t depth_ = 0;
    std::vector<TopLevelCollection> result_;
};

} // namespace

std::vector<TopLevelCollection> parse_report_descriptor(std::span<const uint8_t> descriptor) {
    return Parser().run(descriptor);
}

bool uses_report_ids(const std::vector<TopLevelCollection>& collections) {
    // Any non-zero number in any collection makes the whole device numbered.
    return std::any_of(collections.begin(), collections.end(), [](const auto& collection) {
        return std::any_of(collection.reports.begin(), collection.reports.end(),
                           [](const ReportInfo& report) { return report.report_id != 0; });
    });
}

const ReportInfo* first_report(const TopLevelCollection& collection, ReportKind kind) {
    const auto it = std::find_if(collection.reports.begin(), collection.reports.end(),
                                 [&](const ReportInfo& report) { return report.kind == kind; });
    return it == collection.reports.end() ? nullptr : &*it;
}

int collection_of_input(const std::vector<TopLevelCollection>& collections, uint8_t report_id) {
    // Without report numbers, an input can be attributed only when there is exactly one
    // collection; otherwise -1.
    if (!uses_report_ids(collections)) {
        return collections.size() == 1 ? 0 : -1;
    }
    for (size_t i = 0; i < collections.size(); ++i) {
        for (const ReportInfo& report : collections[i].reports) {
            // The first collection declaring an input report with that number is chosen.
            if (report.kind == ReportKind::input && report.report_id == report_id) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

} // namespace platform::devchannel
