#pragma once

#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Window.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/DescriptionFile.h"

#include <string>

// The documents of the plug-in folder in one module, as the plug-in loads them, for the windows
// of a demo program.
struct PluginDemoModule {
    CXmlDocument skins;
    CXmlDocument buttons;
    UiModule module;

    explicit PluginDemoModule(const std::u16string& folder) {
        LoadDescriptionFile(skins, folder, u"Skins.xml");
        LoadDescriptionFile(buttons, folder, u"Buttons.xml");
        module.strings.Load(folder);
        module.skin = {u"Meiryo UI",
                       folder,
                       &buttons,
                       {&skins, platform::path::join(folder, u"Skins/Warn"), &buttons}};
    }

    // The X11 window of a made window, which the test finds and drives.
    static unsigned long NativeWindow(const platform::Window& window) {
        auto& desktop = dynamic_cast<platform::desktop::X11Desktop&>(platform::desktop::backend());
        return desktop.native_window(window.handle());
    }
};

// What a dialog demo program sets up around one dialog of the plug-in: the plug-in's module and
// a plain owner window of that module placed where the tests expect it.
struct DialogDemoHost : PluginDemoModule {
    class Owner : public platform::Window {
    public:
        void paint(platform::Canvas& canvas) override {
            canvas.fill(client_rect(), platform::rgb(0x30, 0x34, 0x3C));
        }
    };
    Owner owner;

    DialogDemoHost(const std::u16string& folder, const std::u16string& owner_title)
        : PluginDemoModule(folder) {
        owner.set_module(&module);
        owner.create(nullptr, owner_title, platform::Rect::from_xywh(200, 150, 600, 400), true);
    }
};
