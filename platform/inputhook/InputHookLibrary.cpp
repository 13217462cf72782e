// The exported functions of InputHook.so. The library keeps one set of deliveries for the
// process and runs its X11 listener while any hook is installed; removing the last hook ends the
// listener, and so does unloading the library.
#include "platform/inputhook/HookEvents.h"
#include "platform/inputhook/InputHookExports.h"
#include "platform/inputhook/XInputListener.h"
#include "platform/window/Window.h"

#include <type_traits>

#define HALVRA_HOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

platform::HookEvents g_events;
platform::XInputListener g_listener(g_events);

platform::WindowHandle HandleOf(void* window) {
    return window ? static_cast<platform::Window*>(window)->handle() : platform::WindowHandle{};
}

// Starts the listener when a hook is installed and ends it when none is left.
void FollowInstalled() {
    if (g_events.installed()) {
        g_listener.start();
    } else {
        g_listener.stop();
    }
}

} // namespace

HALVRA_HOOK_EXPORT void installhook(void* window) noexcept {
    g_events.install_keyboard(HandleOf(window));
    FollowInstalled();
}

HALVRA_HOOK_EXPORT void removehook() noexcept {
    g_events.remove_keyboard();
    FollowInstalled();
}

HALVRA_HOOK_EXPORT void installmousehook(void* window) noexcept {
    g_events.install_mouse(HandleOf(window));
    FollowInstalled();
}

HALVRA_HOOK_EXPORT void removemousehook() noexcept {
    g_events.remove_mouse();
    FollowInstalled();
}

HALVRA_HOOK_EXPORT void enablehook(int32_t enabled) noexcept {
    g_events.enable_keyboard(enabled != 0);
}

HALVRA_HOOK_EXPORT void enablemousehook(int32_t enabled) noexcept {
    g_events.enable_mouse(enabled != 0);
}

static_assert(std::is_same_v<decltype(installhook), platform::input_hook::InstallHookFn>);
static_assert(std::is_same_v<decltype(removehook), platform::input_hook::RemoveHookFn>);
static_assert(std::is_same_v<decltype(enablehook), platform::input_hook::EnableHookFn>);
