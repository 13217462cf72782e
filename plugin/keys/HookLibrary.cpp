/*
 * Loads the input hook shared library from the given folder and looks up its six entry points by
 * name. Each wrapper calls its entry point only when that lookup succeeded, so a missing library
 * or a missing symbol turns the call into nothing.
 */
#include "plugin/keys/HookLibrary.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/system/SharedLibrary.h"

#include <cerrno>
#include <string>

namespace hook = platform::input_hook;

HookLibrary::HookLibrary(std::u16string_view folder) {
    // Cleared first so that the logged code comes from this load attempt.
    errno = 0;
    library_ = platform::SharedLibrary::load(platform::path::join(folder, hook::kLibraryName));
    if (!library_) {
        platform::log::warning("GetError:" + std::to_string(errno));
        // Every function pointer stays null, so every wrapper below does nothing.
        return;
    }
    install_ = Find<hook::InstallHookFn>(hook::kInstallHook);
    remove_ = Find<hook::RemoveHookFn>(hook::kRemoveHook);
    install_mouse_ = Find<hook::InstallHookFn>(hook::kInstallMouseHook);
    remove_mouse_ = Find<hook::RemoveHookFn>(hook::kRemoveMouseHook);
    enable_ = Find<hook::EnableHookFn>(hook::kEnableHook);
    enable_mouse_ = Find<hook::EnableHookFn>(hook::kEnableMouseHook);
}

HookLibrary::~HookLibrary() = default;

template <typename Function>
Function* HookLibrary::Find(const char* name) const {
    // Dereferences library_, so it is only called once the load has succeeded.
    return library_->function<Function>(name);
}

void HookLibrary::InstallHook(platform::Window& window) const {
    if (install_) {
        install_(&window);
    }
}

void HookLibrary::RemoveHook() const {
    if (remove_) {
        remove_();
    }
}

void HookLibrary::InstallMouseHook(platform::Window& window) const {
    if (install_mouse_) {
        install_mouse_(&window);
    }
}

void HookLibrary::RemoveMouseHook() const {
    if (remove_mouse_) {
        remove_mouse_();
    }
}

void HookLibrary::EnableHook(bool enabled) const {
    if (enable_) {
        // The flag is handed over as 1 or 0.
        enable_(enabled ? 1 : 0);
    }
}

void HookLibrary::EnableMouseHook(bool enabled) const {
    if (enable_mouse_) {
        enable_mouse_(enabled ? 1 : 0);
    }
}
