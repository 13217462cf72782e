// warning-dialog-demo SKIN_FOLDER TYPE: shows an owner window and, over it, the warning dialog of
// the type with the plug-in skins found in SKIN_FOLDER. Prints "dialog <X11 window>" when the
// dialog is made and "result <n>" when it ends.
#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/gfx/Canvas.h"
#include "ui/skin/UiModule.h"
#include "ui/skin/WarningDlg.h"
#include "ui/xml/DescriptionFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

class Owner : public platform::Window {
public:
    void paint(platform::Canvas& canvas) override {
        canvas.fill(client_rect(), platform::rgb(0x30, 0x34, 0x3C));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    const std::u16string folder = platform::path::from_native(argv[1]);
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
    owner.create(nullptr, u"warning-owner", platform::Rect::from_xywh(200, 150, 600, 400), true);
    int result = 0;
    {
        CWarningDlg dialog(&owner, std::atoi(argv[2]));
        dialog.CreateDialog();
        auto& desktop = dynamic_cast<platform::desktop::X11Desktop&>(platform::desktop::backend());
        std::printf("dialog %lu\n", desktop.native_window(dialog.handle()));
        std::fflush(stdout);
        result = dialog.DoModal();
    }
    std::printf("result %d\n", result);
    std::fflush(stdout);
    owner.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return 0;
}
