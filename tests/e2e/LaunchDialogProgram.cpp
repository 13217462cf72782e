// launch-dialog-demo PLUGIN_FOLDER PROGRAM: shows an owner window and, over it, the
// launch-program dialog with the plug-in's files found in PLUGIN_FOLDER; its program choice
// answers PROGRAM. Prints "dialog <X11 window>" when the dialog is made and, when it ends,
// "result <n>", "program <path>" and "icon <path>".
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/FileDialog.h"
#include "plugin/LuanchProgram.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/DescriptionFile.h"

#include <cstdio>
#include <string>

namespace {

class Owner : public platform::Window {
public:
    void paint(platform::Canvas& canvas) override {
        canvas.fill(client_rect(), platform::rgb(0x30, 0x34, 0x3C));
    }
};

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    const std::u16string folder = platform::path::from_native(argv[1]);
    platform::file_dialog::push_scripted_answer(platform::path::from_native(argv[2]));
    CXmlDocument skins;
    CXmlDocument buttons;
    LoadDescriptionFile(skins, folder, u"Skins.xml");
    LoadDescriptionFile(buttons, folder, u"Buttons.xml");
    UiModule module;
    module.strings.Load(folder);
    module.skin = {u"Meiryo UI",
                   folder,
                   &buttons,
                   {&skins, platform::path::join(folder, u"Skins/Warn"), &buttons}};

    Owner owner;
    owner.set_module(&module);
    owner.create(nullptr, u"key page", platform::Rect::from_xywh(200, 150, 600, 400), true);
    {
        CLuanchProgram dialog(&owner);
        dialog.CreateDialog();
        auto& desktop = dynamic_cast<platform::desktop::X11Desktop&>(platform::desktop::backend());
        Print("dialog " + std::to_string(desktop.native_window(dialog.handle())));
        const int result = dialog.DoModal();
        Print("result " + std::to_string(result));
        Print("program " + platform::utf16_to_utf8(dialog.ProgramPath()));
        Print("icon " + platform::utf16_to_utf8(dialog.IconPath()));
    }
    owner.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return 0;
}
