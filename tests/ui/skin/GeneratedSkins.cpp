#include "GeneratedSkins.h"

#include "platform/base/Path.h"
#include "tools/skingen/Stage.h"
#include "ui/xml/DescriptionFile.h"

#include <stdexcept>

GeneratedSkins& GeneratedSkins::get() {
    static GeneratedSkins skins;
    return skins;
}

GeneratedSkins::GeneratedSkins()
    : hub(folder.folder16() + u"DeviceHub/"), plugin(folder.folder16() + u"BoardSetting/") {
    if (!skingen::WriteHubSkins(hub) || !skingen::WritePluginSkins(plugin)) {
        throw std::runtime_error("the skins could not be generated");
    }
    LoadDescriptionFile(hub_skins, hub, u"FrameSkins.xml");
    LoadDescriptionFile(hub_buttons, hub, u"FrameButtons.xml");
    LoadDescriptionFile(plugin_skins, plugin, u"Skins.xml");
    LoadDescriptionFile(plugin_buttons, plugin, u"Buttons.xml");
    plugin_module.strings.Load(plugin);
    plugin_module.skin = {
        u"Meiryo UI",
        plugin,
        &plugin_buttons,
        {&plugin_skins, platform::path::join(plugin, u"Skins/Warn"), &plugin_buttons}};
    hub_module.strings.Load(hub);
    hub_module.skin = {u"",
                       hub,
                       &hub_buttons,
                       {&hub_skins, platform::path::join(hub, u"FrameSkins/Warn"), &hub_buttons}};
}
