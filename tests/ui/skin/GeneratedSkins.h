#pragma once

#include "tests/support/TempFolder.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/XmlDocument.h"

#include <string>

// The skins the generator writes for the hub and the plug-in (the build's staged ones), copied
// once per test program into a temporary folder, with their description files loaded and each set
// up as a module of its own (strings, default buttons and warning files), as the hub and the
// plug-in hold them.
struct GeneratedSkins {
    TempFolder folder;
    std::u16string hub;
    std::u16string plugin;
    CXmlDocument hub_skins;
    CXmlDocument hub_buttons;
    CXmlDocument plugin_skins;
    CXmlDocument plugin_buttons;
    UiModule hub_module;
    UiModule plugin_module;

    static GeneratedSkins& get();

private:
    GeneratedSkins();
};
