// Any bytes as a settings archive: reading never crashes, and what it accepts writes back into an
// archive that reads as the same folders, files and bytes.
#include "platform/system/TarArchive.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const platform::tar::Entry& a, const platform::tar::Entry& b) {
    return a.path == b.path && a.folder == b.folder && a.data == b.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto entries = platform::tar::read_archive(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!entries) {
        return 0;
    }
    for (const auto& entry : *entries) {
        if (entry.path.find('\0') != std::string::npos) {
            return 0; // a header name ends at its first zero; such a name cannot round-trip
        }
    }
    const auto again = platform::tar::read_archive(platform::tar::write_archive(*entries), error);
    if (!again || again->size() != entries->size()) {
        std::abort();
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        if (!Same((*entries)[i], (*again)[i])) {
            std::abort();
        }
    }
    return 0;
}
