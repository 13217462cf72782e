// An input hook library that only keeps a log of the calls it gets, for tests that check how a
// window uses the hook: built as "InputHook.so" into a folder of its own, loaded by its users
// by name as the real one is. The test loads it too and reads the log through hookcalls().
#include <cstdint>
#include <string>

#define HALVRA_HOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string g_calls;

void Log(const std::string& call) {
    g_calls += g_calls.empty() ? call : " " + call;
}

} // namespace

HALVRA_HOOK_EXPORT void installhook(void*) noexcept {
    Log("installhook");
}

HALVRA_HOOK_EXPORT void removehook() noexcept {
    Log("removehook");
}

HALVRA_HOOK_EXPORT void installmousehook(void*) noexcept {
    Log("installmousehook");
}

HALVRA_HOOK_EXPORT void removemousehook() noexcept {
    Log("removemousehook");
}

HALVRA_HOOK_EXPORT void enablehook(int32_t enabled) noexcept {
    Log("enablehook(" + std::to_string(enabled) + ")");
}

HALVRA_HOOK_EXPORT void enablemousehook(int32_t enabled) noexcept {
    Log("enablemousehook(" + std::to_string(enabled) + ")");
}

// The calls since the last clearhookcalls(), separated by spaces.
HALVRA_HOOK_EXPORT const char* hookcalls() noexcept {
    return g_calls.c_str();
}

HALVRA_HOOK_EXPORT void clearhookcalls() noexcept {
    g_calls.clear();
}
