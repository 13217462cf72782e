// warning-dialog-demo SKIN_FOLDER TYPE: shows an owner window and, over it, the warning dialog of
// the type with the plug-in skins found in SKIN_FOLDER. Prints "dialog <X11 window>" when the
// dialog is made and "result <n>" when it ends.
#include "DialogDemoHost.h"
#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/X11Display.h"
#include "ui/skin/WarningDlg.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    DialogDemoHost host(platform::path::from_native(argv[1]), u"warning-owner");
    int result = 0;
    {
        CWarningDlg dialog(&host.owner, std::atoi(argv[2]));
        dialog.CreateDialog();
        std::printf("dialog %lu\n", DialogDemoHost::NativeWindow(dialog));
        std::fflush(stdout);
        result = dialog.DoModal();
    }
    std::printf("result %d\n", result);
    std::fflush(stdout);
    host.owner.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return 0;
}
