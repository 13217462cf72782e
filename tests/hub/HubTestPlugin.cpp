// A plug-in for the host tests, built in several variants that export chosen subsets of the
// entry points. Every call is recorded through HubTestRecord, which the test program exports.
#include "plugin/PluginContract.h"

#include <cstdio>
#include <string>

extern "C" void HubTestRecord(const char* call);

namespace {

[[maybe_unused]] std::string Narrow(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text) {
        out += static_cast<char>(*text);
    }
    return out;
}

} // namespace

#ifdef WITH_INITIAL_PAGE_INFO
HALVRA_PLUGIN_EXPORT int32_t InitialPageInfo(void*) {
    HubTestRecord("InitialPageInfo");
    return 1;
}
#endif

#ifdef WITH_SET_PRE_AND_NEXT_DEV
HALVRA_PLUGIN_EXPORT int32_t SetPreAndNextDev(const char16_t* previous, const char16_t* next) {
    HubTestRecord(("SetPreAndNextDev " + Narrow(previous) + "|" + Narrow(next)).c_str());
    return 1;
}
#endif

HALVRA_PLUGIN_EXPORT void UnIntialPageInfo() {
    HubTestRecord("UnIntialPageInfo");
}

HALVRA_PLUGIN_EXPORT int32_t ProcessFunction(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    char call[64];
    std::snprintf(call, sizeof(call), "ProcessFunction %x %lu %ld", message,
                  static_cast<unsigned long>(wparam), static_cast<long>(lparam));
    HubTestRecord(call);
    return PROCESS_FUNCTION_ANSWER;
}

HALVRA_PLUGIN_EXPORT int32_t ProcessParentDef(uint32_t message, uintptr_t, intptr_t) {
    char call[64];
    std::snprintf(call, sizeof(call), "ProcessParentDef %x", message);
    HubTestRecord(call);
    return 1;
}

#ifdef WITH_STAY_MAPPED
HALVRA_PLUGIN_EXPORT void DPQ70EXIT() {}
#endif
