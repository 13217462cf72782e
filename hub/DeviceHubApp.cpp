#include "hub/DeviceHubApp.h"

#include "hub/AgentStart.h"
#include "hub/DeviceHubDlg.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/gfx/FontCache.h"
#include "platform/system/ShutdownWatch.h"
#include "platform/window/MessageLoop.h"
#include "suite/Titles.h"

#include <cstdio>
#include <thread>

namespace {

// How long the hub waits for an agent it started to report the keyboard.
constexpr std::chrono::milliseconds kAgentPatience{3000};

// The connection to the X11 display for the program's life.
class DisplayConnection {
public:
    DisplayConnection() : open_(platform::desktop::use_x11() && platform::use_x11_display()) {}
    ~DisplayConnection() {
        platform::close_x11_display();
        platform::desktop::set_backend(nullptr);
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

// Fontconfig reads its whole configuration before the first text is drawn, which takes longer
// than anything else before the first frame; a thread does it while the hub reads its skin.
std::jthread PrepareFonts() {
    return std::jthread([] {
        platform::FontCache& fonts = platform::FontCache::instance();
        const auto lock = fonts.lock();
        fonts.get(platform::Font{});
    });
}

} // namespace

bool CDeviceHubApp::TakeMutex() {
    mutex_ = std::make_unique<platform::desktop::NamedMutex>(suite::kHubMutexName);
    // A lock file that cannot be made proves no other hub runs; the hub starts without it.
    return mutex_->state() != platform::desktop::NamedMutex::State::held_elsewhere;
}

void CDeviceHubApp::BringRunningHubToFront() {
    if (!platform::desktop::use_x11()) {
        return;
    }
    // The first hub may still be starting, before its window exists; it comes to the front
    // by itself then.
    if (const platform::WindowHandle hub = platform::desktop::find_window(suite::kHubTitle)) {
        platform::desktop::activate(hub);
    }
    platform::desktop::set_backend(nullptr);
}

int CDeviceHubApp::Run(std::u16string_view program_folder) {
    if (!TakeMutex()) {
        mutex_.reset();
        BringRunningHubToFront();
        return 0;
    }
    const std::jthread fonts = PrepareFonts();
    DisplayConnection display;
    if (!display.open()) {
        std::fprintf(stderr, "DeviceHub: no X11 display (is DISPLAY set?)\n");
        return 1;
    }
    // A signal or the end of the display ends the hub's loops; the hub then goes as on a close,
    // saving the device it showed.
    const platform::ShutdownWatch watch(
        [quit = platform::quit_request(0)](platform::ShutdownWatch::Cause) { quit(); });
    const AgentState agent = EnsureAgent(kAgentPatience);
    CDeviceHubDlg hub;
    if (agent == AgentState::missing) {
        hub.SetNoDeviceWarning(CDeviceHubDlg::kNoAgentWarning);
    }
    if (!hub.Create(program_folder)) {
        return 1;
    }
    hub.DoModal();
    return 0;
}
