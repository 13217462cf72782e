// The library's entry points: the only symbols Setting.so exports. Each hands the call to the
// library's application object; nothing throws across this boundary.
#include "platform/window/Window.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/PluginContract.h"

HALVRA_PLUGIN_EXPORT int32_t InitialPageInfo(void* host_window) {
    return CBoardSettingApp::Instance().InitialPageInfo(
        static_cast<platform::Window*>(host_window));
}

HALVRA_PLUGIN_EXPORT int32_t SetPreAndNextDev(const char16_t* previous, const char16_t* next) {
    return CBoardSettingApp::Instance().SetPreAndNextDev(previous, next);
}

HALVRA_PLUGIN_EXPORT void UnIntialPageInfo() {
    CBoardSettingApp::Instance().UnIntialPageInfo();
}

HALVRA_PLUGIN_EXPORT int32_t ProcessFunction(uint32_t, uintptr_t, intptr_t) {
    // Every message is answered 1, so the hub closes when the keyboard goes away.
    return 1;
}

HALVRA_PLUGIN_EXPORT int32_t ProcessParentDef(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return CBoardSettingApp::Instance().ProcessParentDef(message, wparam, lparam);
}

HALVRA_PLUGIN_EXPORT int32_t DllPreTranslateMessage(const plugin_contract::QueuedMessage* message) {
    return CBoardSettingApp::Instance().PreTranslateMessage(message);
}
