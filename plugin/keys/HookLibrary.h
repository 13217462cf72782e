#pragma once

#include "platform/inputhook/InputHookExports.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class SharedLibrary;
class Window;
} // namespace platform

// The input hook library as its users load it: by name from the plug-in's folder, each of its
// six functions looked up by name. A call whose function is missing is skipped, so without the
// library (it writes "GetError:<code>" to the log) no key or button ever arrives.
class HookLibrary {
public:
    explicit HookLibrary(std::u16string_view folder);
    ~HookLibrary();
    HookLibrary(const HookLibrary&) = delete;
    HookLibrary& operator=(const HookLibrary&) = delete;

    bool Loaded() const { return library_ != nullptr; }

    void InstallHook(platform::Window& window) const;
    void RemoveHook() const;
    void InstallMouseHook(platform::Window& window) const;
    void RemoveMouseHook() const;
    void EnableHook(bool enabled) const;
    void EnableMouseHook(bool enabled) const;

private:
    template <typename Function>
    Function* Find(const char* name) const;

    std::unique_ptr<platform::SharedLibrary> library_;
    platform::input_hook::InstallHookFn* install_ = nullptr;
    platform::input_hook::RemoveHookFn* remove_ = nullptr;
    platform::input_hook::InstallHookFn* install_mouse_ = nullptr;
    platform::input_hook::RemoveHookFn* remove_mouse_ = nullptr;
    platform::input_hook::EnableHookFn* enable_ = nullptr;
    platform::input_hook::EnableHookFn* enable_mouse_ = nullptr;
};
