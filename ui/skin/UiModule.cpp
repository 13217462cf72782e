/*
 * Finds each window's UiModule, falling back to one shared module that nothing fills.
 */
#include "ui/skin/UiModule.h"

#include "platform/window/Window.h"

namespace {

UiModule& DetachedModule() {
    static UiModule module;
    return module;
}

} // namespace

UiModule& ModuleOf(const platform::Window& window) {
    // A window whose module is missing, or is not a UiModule, also gets the shared fallback.
    auto* module = dynamic_cast<UiModule*>(window.module());
    return module ? *module : DetachedModule();
}

UiModule& ModuleOf(const platform::Window* window) {
    return window ? ModuleOf(*window) : DetachedModule();
}
