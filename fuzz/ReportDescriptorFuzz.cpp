// Report descriptors come from whatever device is plugged in: the reader must take any bytes.

#include "platform/devchannel/ReportDescriptor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::devchannel;
    const auto collections = parse_report_descriptor({data, size});
    for (const auto& collection : collections) {
        for (const ReportInfo& report : collection.reports) {
            const int owner = collection_of_input(collections, report.report_id);
            if (owner >= static_cast<int>(collections.size())) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
