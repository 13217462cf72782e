#pragma once

#include "platform/window/WindowModule.h"
#include "ui/skin/SkinContext.h"
#include "ui/strings/LanguageStrings.h"

namespace platform {
class Window;
}

// The documents one module of the suite reads for its windows: its language strings and its
// skin context. The hub and the plug-in each hold one and set it on their top windows (the
// plug-in on its page, which is a child of the hub's window); every window reaches its own
// through ModuleOf, so the plug-in's buttons read the plug-in's files and the hub's read the
// hub's, in one process.
class UiModule : public platform::WindowModule {
public:
    LanguageStrings strings;
    SkinContext skin;
};

// The module of window: the one set on it or on its nearest ancestor. Windows made outside any
// module share one module that nothing loads: empty strings and the built-in looks.
UiModule& ModuleOf(const platform::Window& window);
// The same for a window that may be missing (a dialog without an owner).
UiModule& ModuleOf(const platform::Window* window);
