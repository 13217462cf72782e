#include "agent/HidApp.h"
#include "platform/desktop/Desktop.h"
#include "suite/Version.h"

// BoardAgent: the keyboard's background program. It runs for the whole desktop session and ends
// when its hidden window is closed.
int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "BoardAgent"))
        return 0;
    // Other programs find the agent's window on the X11 display; without one the agent still
    // follows and configures the keyboard.
    platform::desktop::use_x11();
    CHidApp app;
    if (!app.InitInstance()) {
        return CHidApp::kInitFailed;
    }
    const int code = app.Run();
    app.ExitInstance();
    return code;
}
