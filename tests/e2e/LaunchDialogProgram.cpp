// launch-dialog-demo PLUGIN_FOLDER PROGRAM: shows an owner window and, over it, the
// launch-program dialog with the plug-in's files found in PLUGIN_FOLDER; its program choice
// answers PROGRAM. Prints "dialog <X11 window>" when the dialog is made and, when it ends,
// "result <n>", "program <path>" and "icon <path>".
#include "DialogDemoHost.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/window/FileDialog.h"
#include "plugin/LuanchProgram.h"

#include <cstdio>
#include <string>

namespace {

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    DialogDemoHost host(platform::path::from_native(argv[1]), u"key page");
    platform::file_dialog::push_scripted_answer(platform::path::from_native(argv[2]));
    {
        CLuanchProgram dialog(&host.owner);
        dialog.CreateDialog();
        Print("dialog " + std::to_string(DialogDemoHost::NativeWindow(dialog)));
        const int result = dialog.DoModal();
        Print("result " + std::to_string(result));
        Print("program " + platform::utf16_to_utf8(dialog.ProgramPath()));
        Print("icon " + platform::utf16_to_utf8(dialog.IconPath()));
    }
    host.owner.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return 0;
}
