// The library's entry points: the only symbols Setting.so exports. Each hands the call to the
// library's application object. Each is noexcept: an exception that reached this boundary would
// end the process at once instead of unwinding through the host.
#include "platform/window/Window.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/PluginContract.h"

HALVRA_PLUGIN_EXPORT int32_t InitialPageInfo(void* host_window) noexcept {
    return CBoardSettingApp::Instance().InitialPageInfo(
        static_cast<platform::Window*>(host_window));
}

HALVRA_PLUGIN_EXPORT int32_t SetPreAndNextDev(const char16_t* previous,
                                              const char16_t* next) noexcept {
    return CBoardSettingApp::Instance().SetPreAndNextDev(previous, next);
}

HALVRA_PLUGIN_EXPORT void UnIntialPageInfo() noexcept {
    CBoardSettingApp::Instance().UnIntialPageInfo();
}

HALVRA_PLUGIN_EXPORT int32_t ProcessFunction(uint32_t, uintptr_t, intptr_t) noexcept {
    // Every message is answered 1, so the hub closes when the keyboard goes away.
    return 1;
}

HALVRA_PLUGIN_EXPORT int32_t ProcessParentDef(uint32_t message, uintptr_t wparam,
                                              intptr_t lparam) noexcept {
    return CBoardSettingApp::Instance().ProcessParentDef(message, wparam, lparam);
}

HALVRA_PLUGIN_EXPORT int32_t
DllPreTranslateMessage(const plugin_contract::QueuedMessage* message) noexcept {
    return CBoardSettingApp::Instance().PreTranslateMessage(message);
}
