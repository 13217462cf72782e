#include "agent/HidApp.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/system/ShutdownWatch.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "suite/Version.h"

#include <cstdio>

namespace {

// Without a display the agent cannot be found by the other programs; a service manager that
// started it too early tries again on this status.
constexpr int kNoDisplay = 2;

} // namespace

// BoardAgent: the keyboard's background program. It runs for the whole desktop session and ends
// when its hidden window is closed: by another program, by SIGTERM, SIGINT or SIGHUP, or when the
// X display goes at log-out.
int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "BoardAgent"))
        return 0;
    auto desktop = platform::desktop::X11Desktop::open();
    if (!desktop) {
        std::fputs("BoardAgent: needs an X11 display: DISPLAY is not set or cannot be reached\n",
                   stderr);
        return kNoDisplay;
    }
    platform::desktop::set_backend(std::move(desktop));
    CHidApp app;
    if (!app.InitInstance()) {
        return app.SecondInstance() ? 0 : CHidApp::kInitFailed;
    }
    const platform::WindowHandle window = app.Window()->handle();
    const platform::ShutdownWatch watch([window](platform::ShutdownWatch::Cause) {
        platform::post_message(window, platform::msg::close);
    });
    const int code = app.Run();
    app.ExitInstance();
    platform::desktop::set_backend(nullptr);
    return code;
}
