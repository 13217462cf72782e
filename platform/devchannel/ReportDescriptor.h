#pragma once

#include "platform/devchannel/Records.h"

#include <cstdint>
#include <span>
#include <vector>

// Reads a HID report descriptor far enough to know its top-level collections and which report
// numbers each one uses for input, output and feature reports.
namespace platform::devchannel {

enum class ReportKind : uint8_t { input, output, feature };

struct ReportInfo {
    ReportKind kind;
    uint8_t report_id; // 0 when the descriptor numbers no reports
    uint32_t bits;     // size of the report's data, without the report number
    bool operator==(const ReportInfo&) const = default;
};

struct TopLevelCollection {
    CollectionUsage usage;
    std::vector<ReportInfo> reports; // in order of first appearance
    bool operator==(const TopLevelCollection&) const = default;
};

// The descriptor's top-level collections in order. A truncated or malformed descriptor yields
// the collections read before the fault; no input makes it fail harder than that.
std::vector<TopLevelCollection> parse_report_descriptor(std::span<const uint8_t> descriptor);

// Whether any report of the descriptor carries a report number.
bool uses_report_ids(const std::vector<TopLevelCollection>& collections);

// The first report of that kind in a collection, if any.
const ReportInfo* first_report(const TopLevelCollection& collection, ReportKind kind);

// Which collection an input report with this number belongs to: the one that declares it, or
// the only collection when the descriptor numbers none. -1 when none fits.
int collection_of_input(const std::vector<TopLevelCollection>& collections, uint8_t report_id);

} // namespace platform::devchannel
