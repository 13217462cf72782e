// Any bytes as a hive file: parsing never fails, and what is printed reads back the same.
#include "platform/system/HiveText.h"

#include <cstdint>
#include <cstdlib>

using namespace platform::registry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RegistryHive hive = parse_hive(bytes, u"HKEY_LOCAL_MACHINE");
    const std::string printed = print_hive(hive, u"HKEY_LOCAL_MACHINE");
    if (print_hive(parse_hive(printed, u"HKEY_LOCAL_MACHINE"), u"HKEY_LOCAL_MACHINE") != printed) {
        std::abort();
    }
    return 0;
}
