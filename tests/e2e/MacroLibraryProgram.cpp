// macro-library-demo PLUGIN_FOLDER: shows a panel window holding the macro library at (0, 48),
// with the plug-in's files and input hook library found in PLUGIN_FOLDER and the macros under
// the per-user folder of XDG_CONFIG_HOME. Prints "library <X11 window>" when the panel is made
// and "macros <group> <names...>" after every refresh of the library; ends when the panel is
// closed.
#include "DialogDemoHost.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "plugin/PopupSlots.h"
#include "plugin/macros/MacroManageDlg.h"
#include "settings/UserFolder.h"

#include <cstdio>
#include <string>

namespace {

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class Panel : public platform::Window {
public:
    void paint(platform::Canvas& canvas) override {
        canvas.fill(client_rect(), platform::rgb(0x30, 0x34, 0x3C));
    }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == platform::msg::close) {
            platform::post_quit_message(0);
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

class PrintingLibrary : public CMacroManageDlg {
public:
    using CMacroManageDlg::CMacroManageDlg;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        const platform::LResult result = CMacroManageDlg::window_proc(message, wparam, lparam);
        if (message == platform::msg::command) {
            PrintMacros();
        }
        return result;
    }
    void PrintMacros() {
        std::string line = "macros " + platform::utf16_to_utf8(CurrentGroup());
        for (const auto& name : MacroNames()) {
            line += " " + platform::utf16_to_utf8(name);
        }
        Print(line);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    PluginDemoModule plugin(platform::path::from_native(argv[1]));
    settings::PrepareUserFolders();

    Panel panel;
    panel.set_module(&plugin.module);
    panel.create(nullptr, u"macro panel", platform::Rect::from_xywh(500, 300, 300, 460), true);
    int result = 0;
    {
        CPopupSlots popups;
        CSkinPictureCache pictures;
        PrintingLibrary library(popups, settings::MacrosFolder(), pictures);
        library.Create(panel, {0, 48});
        Print("library " + std::to_string(PluginDemoModule::NativeWindow(panel)));
        library.PrintMacros();
        result = platform::run_message_loop();
        popups.CloseAll();
    }
    panel.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return result;
}
