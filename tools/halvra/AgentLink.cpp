/*
 * Lets the halvra tool reach the agent over X11. connect_display sets the file-wide connected
 * flag, and every agent call checks it first. switch_mode broadcasts a sync message, then polls
 * the configuration file every 20 ms until it names the mode or the timeout passes. full_upload
 * creates a wait window with a timeout timer, posts the request to the agent, and runs a message
 * loop until the window's procedure quits with finished or timed out. announce_restore posts the
 * restore notice to the settings page, when one is found, and to the agent without waiting.
 */
#include "AgentLink.h"

#include "platform/desktop/Desktop.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"
#include "settings/UserFolder.h"
#include "suite/Limits.h"
#include "suite/Messages.h"
#include "suite/Sync.h"
#include "suite/Titles.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace halvra {
namespace {

// Set only by connect_display and cleared by disconnect_display; while false, the agent calls
// answer no_display.
bool connected = false;

// The timer id and the two exit codes the wait window hands to the message loop.
constexpr uintptr_t kTimeoutTimer = 1;
constexpr int kFinished = 0;
constexpr int kTimedOut = 1;

// The wait window the agent tells when its upload is finished.
class UploadWaiter : public platform::Window {
public:
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        // Either message ends the loop run by full_upload; the base procedure still handles every
        // message.
        if (message == suite::kMsgFullUpload) {
            platform::post_quit_message(kFinished);
        } else if (message == platform::msg::timer && wparam == kTimeoutTimer) {
            platform::post_quit_message(kTimedOut);
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// The mode the files name, as every reader of them clamps it: a fresh installation's files name
// none, which is mode 1 (0), so a switch to the mode the agent already has ends at once.
int configured_mode() {
    const int mode =
        platform::profile::read_int(settings::ConfigFilePath(), u"Setting", u"Profile", 0);
    // A mode outside the valid range reads as 0, the same as a file that names none.
    return suite::IsValidMode(mode) ? mode : 0;
}

// done here only means the agent can be reached; callers go on only on done.
AgentAnswer reachable() {
    if (!connected) {
        return AgentAnswer::no_display;
    }
    return agent_running() ? AgentAnswer::done : AgentAnswer::not_running;
}

} // namespace

bool connect_display() {
    const char* display = std::getenv("DISPLAY");
    // Connected needs a non-empty $DISPLAY and a successful switch to the X11 backend.
    connected = display != nullptr && *display != '\0' && platform::desktop::use_x11();
    return connected;
}

std::string display_problem() {
    const char* display = std::getenv("DISPLAY");
    if (connected) {
        return {};
    }
    if (display == nullptr || *display == '\0') {
        return "$DISPLAY is not set: there is no X11 display to reach the agent on";
    }
    return std::string("cannot open the X11 display \"") + display +
           "\": the agent cannot be reached";
}

bool agent_running() {
    return connected && platform::desktop::find_window(suite::kAgentTitle);
}

AgentAnswer switch_mode(int mode, uint32_t timeout_ms) {
    if (const AgentAnswer answer = reachable(); answer != AgentAnswer::done) {
        return answer;
    }
    const uint32_t sync = platform::desktop::register_message(suite::kSyncMessageName);
    platform::desktop::broadcast(sync, suite::kSyncMode, mode);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // Success is judged from the file, not from a reply. With a timeout of 1000 ms the file is
    // read about 50 times before timed_out.
    while (configured_mode() != mode) {
        if (std::chrono::steady_clock::now() > deadline) {
            return AgentAnswer::timed_out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return AgentAnswer::done;
}

AgentAnswer full_upload(uint32_t timeout_ms) {
    if (const AgentAnswer answer = reachable(); answer != AgentAnswer::done) {
        return answer;
    }
    UploadWaiter waiter;
    // The window and its timer exist before the request is posted, so a quick finished message is
    // not missed.
    if (!waiter.create(nullptr, suite::kWaitDialogTitle, platform::Rect{})) {
        return AgentAnswer::not_running;
    }
    waiter.set_timer(kTimeoutTimer, timeout_ms);
    if (!platform::desktop::post_to(suite::kAgentTitle, suite::kMsgFullUpload)) {
        return AgentAnswer::not_running;
    }
    // Returns the code given to post_quit_message: kFinished after the agent's message, kTimedOut
    // after the timer.
    const int result = platform::run_message_loop();
    waiter.destroy();
    return result == kFinished ? AgentAnswer::done : AgentAnswer::timed_out;
}

AgentAnswer announce_restore() {
    if (!connected) {
        return AgentAnswer::no_display;
    }
    const platform::WindowHandle hub = platform::desktop::find_window(suite::kHubTitle);
    // The settings page is looked for only inside the hub window; when either window is missing,
    // only the agent is told.
    if (const platform::WindowHandle page =
            hub ? platform::desktop::find_child(hub, suite::kSettingsPageTitle) : hub) {
        platform::desktop::post(page, suite::kMsgSettingsRestored);
    }
    return platform::desktop::post_to(suite::kAgentTitle, suite::kMsgSettingsRestored)
               ? AgentAnswer::done
               : AgentAnswer::not_running;
}

void disconnect_display() {
    // A second call does nothing because connected is already false.
    if (connected) {
        platform::desktop::set_backend(nullptr);
        connected = false;
    }
}

} // namespace halvra
