// TrayNotifier: the keyboard's icon in the system tray and its on-screen notices of mode
// changes, plugging and unplugging. The agent and the settings plug-in start it when its window
// is absent; it ends from its icon's menu, when its window is closed, on SIGTERM, SIGINT or
// SIGHUP, and when the X display goes.
#include "TrayWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/NamedMutex.h"
#include "platform/display/X11Display.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/ShutdownWatch.h"
#include "platform/window/MessageLoop.h"
#include "suite/Titles.h"
#include "suite/Version.h"

#include <cstdio>

namespace {

constexpr int kAlreadyRunning = 1;
constexpr int kNoDisplay = 2;

} // namespace

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "TrayNotifier"))
        return 0;
    platform::desktop::NamedMutex instance(suite::kTrayMutexName);
    if (instance.state() == platform::desktop::NamedMutex::State::held_elsewhere) {
        return kAlreadyRunning;
    }
    if (!platform::desktop::use_x11() || !platform::use_x11_display()) {
        std::fputs("TrayNotifier: needs an X11 display\n", stderr);
        return kNoDisplay;
    }
    int code = 0;
    {
        traynotifier::TrayWindow tray(platform::folders::module_folder());
        if (!tray.create_window()) {
            return 1;
        }
        tray.set_quit_on_destroy(true);
        // A signal or the end of the display ends the tray as its menu's Quit does.
        const platform::ShutdownWatch watch(
            [quit = platform::quit_request(0)](platform::ShutdownWatch::Cause) { quit(); });
        code = platform::run_message_loop();
    }
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return code;
}
