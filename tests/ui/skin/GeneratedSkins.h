#pragma once

#include "tests/support/TempFolder.h"
#include "ui/xml/XmlDocument.h"

#include <string>

// The skins the generator writes for the hub and the plug-in, made once per test program in a
// temporary folder, with their description files loaded and the plug-in's set up as the
// program's skin context (strings, default buttons and warning files).
struct GeneratedSkins {
    TempFolder folder;
    std::u16string hub;
    std::u16string plugin;
    CXmlDocument hub_skins;
    CXmlDocument hub_buttons;
    CXmlDocument plugin_skins;
    CXmlDocument plugin_buttons;

    static GeneratedSkins& get();
    // Makes the plug-in's (or the hub's) files the current ones.
    void use_plugin();
    void use_hub();

private:
    GeneratedSkins();
};
