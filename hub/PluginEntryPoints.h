#pragma once

#include "plugin/PluginContract.h"

namespace platform {
class SharedLibrary;
}

// The entry points of the plug-in the hub has bound; each may be absent. Tests fill the table
// with functions of their own, without a library file.
struct PluginEntryPoints {
    plugin_contract::InitialPageInfoFn* initialPageInfo = nullptr;
    plugin_contract::SetPreAndNextDevFn* setPreAndNextDev = nullptr;
    plugin_contract::UnIntialPageInfoFn* unIntialPageInfo = nullptr;
    plugin_contract::ProcessFunctionFn* processFunction = nullptr;
    plugin_contract::ProcessParentDefFn* processParentDef = nullptr;
    plugin_contract::DllPreTranslateMessageFn* dllPreTranslateMessage = nullptr;
    // The library exports "DPQ70EXIT": it stays mapped after it is unloaded.
    bool staysMapped = false;
};

// Looks up every entry point of the library by its exported name.
PluginEntryPoints LookUpEntryPoints(const platform::SharedLibrary& library);
