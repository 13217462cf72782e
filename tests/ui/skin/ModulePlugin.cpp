/*
 * A small shared library whose exported C functions run a plug-in against a host window.
 * ModuleStart builds the one global Plugin, the reading functions answer from it, and ModuleStop
 * destroys it. Before start or after stop, they answer an empty caption and 0.
 */
#include "ModulePlugin.h"

#include "platform/window/Window.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/DescriptionFile.h"

#include <memory>
#include <string>

namespace {

class Page : public platform::Window {
public:
    int received = 0;

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == kPageHello) {
            ++received;
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// Members are destroyed in reverse order, so the button goes before its page, and the page before
// the module it points at.
struct Plugin {
    UiModule module;
    CXmlDocument buttons;
    Page page;
    CBitmapBtn button;
    std::u16string caption;
};

std::unique_ptr<Plugin> g_plugin;

} // namespace

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT int ModuleStart(void* host, const char16_t* folder) {
    auto* host_window = static_cast<platform::Window*>(host);
    // A second start replaces and destroys the previous plug-in.
    g_plugin = std::make_unique<Plugin>();
    Plugin& plugin = *g_plugin;
    plugin.module.strings.Load(folder);
    LoadDescriptionFile(plugin.buttons, folder, u"Buttons.xml");
    plugin.module.skin = {u"Meiryo UI", folder, &plugin.buttons, {}};
    plugin.page.set_module(&plugin.module);
    if (!plugin.page.create(host_window, u"page", platform::Rect::from_xywh(0, 0, 200, 100),
                            true)) {
        return 0;
    }
    SetUpSkinButton(plugin.button, u"MAIN", u"HELLO", plugin.page, true, 0, 0, -1, {});
    // Kept as a copy, so the pointer ModuleCaption hands out stays valid until stop.
    plugin.caption = plugin.button.Caption().text;
    return host_window->post(kPluginHello, 1, 2) ? 1 : 0;
}

PLUGIN_EXPORT const char16_t* ModuleCaption() {
    return g_plugin ? g_plugin->caption.c_str() : u"";
}

PLUGIN_EXPORT int ModuleReceived() {
    return g_plugin ? g_plugin->page.received : 0;
}

PLUGIN_EXPORT void ModuleStop() {
    g_plugin.reset();
}
