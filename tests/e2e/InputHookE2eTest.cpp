/*
 * Loads the input hook library from beside the staged plug-in, resolves its install, remove and
 * enable entry points for the keyboard and mouse hooks, and checks what a HookReceiver records
 * while xdotool drives the desktop. Every check runs through AfterXdotool, which clears the
 * receiver, runs xdotool, pumps until the expected count arrives and then a little longer. The
 * order of calls matters: the enable switches are flipped between runs, and the final removal must
 * silence both hooks.
 */
#include "PumpUntil.h"
#include "platform/base/Path.h"
#include "platform/inputhook/InputHookExports.h"
#include "platform/system/SharedLibrary.h"
#include "platform/window/Window.h"
#include "suite/Messages.h"
#include "tests/support/HookReceiver.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hook = platform::input_hook;

namespace {

using Got = HookReceiver::Got;

// An ASSERT in a void helper returns only from this helper, so a failed xdotool run is reported
// but the test goes on.
void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// What arrives after xdotool ran: the expected number of messages and whatever else comes
// within a short while.
std::vector<Got> AfterXdotool(HookReceiver& receiver, const std::string& arguments,
                              size_t expected) {
    // Clearing first keeps the result to what this run of xdotool caused.
    receiver.got.clear();
    xdotool(arguments);
    pump_until([&] { return receiver.got.size() >= expected; });
    // The extra 200 ms catches unwanted messages. With expected 0 the first pump ends at once, so
    // only this window decides whether anything arrived.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    pump_until([&] { return std::chrono::steady_clock::now() > settle; });
    return receiver.got;
}

constexpr uint32_t kKey = suite::kMsgHookKey;
constexpr uint32_t kButton = suite::kMsgHookMouseButton;

// The library as the plug-in loads it: by the name of its file beside the plug-in.
struct Library {
    // Null when loading fails; get then answers nullptr, which the tests assert against.
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::load(
        platform::path::join(platform::path::from_native(HALVRA_STAGE_PLUGIN), hook::kLibraryName));
    template <typename Function>
    Function* get(const char* name) {
        return library ? library->function<Function>(name) : nullptr;
    }
};

TEST(InputHookE2e, KeysAndButtonsOfTheDesktopArriveWhileInstalledAndEnabled) {
    Library library;
    ASSERT_TRUE(library.library);
    auto* install = library.get<hook::InstallHookFn>(hook::kInstallHook);
    auto* remove = library.get<hook::RemoveHookFn>(hook::kRemoveHook);
    auto* install_mouse = library.get<hook::InstallHookFn>(hook::kInstallMouseHook);
    auto* remove_mouse = library.get<hook::RemoveHookFn>(hook::kRemoveMouseHook);
    auto* enable = library.get<hook::EnableHookFn>(hook::kEnableHook);
    auto* enable_mouse = library.get<hook::EnableHookFn>(hook::kEnableMouseHook);
    ASSERT_TRUE(install && remove && install_mouse && remove_mouse && enable && enable_mouse);

    HookReceiver receiver;
    install(&receiver);
    enable(1);
    EXPECT_EQ(AfterXdotool(receiver, "key a", 2),
              (std::vector<Got>{{kKey, 0x41, 0x00}, {kKey, 0x41, 0x80}}));
    EXPECT_EQ(AfterXdotool(receiver, "key KP_Enter Right", 4),
              (std::vector<Got>{
                  {kKey, 0x0D, 0x01}, {kKey, 0x0D, 0x81}, {kKey, 0x27, 0x01}, {kKey, 0x27, 0x81}}));
    // Buttons only with the mouse hook; the keyboard switch leaves them alone.
    EXPECT_EQ(AfterXdotool(receiver, "click 1", 0), std::vector<Got>{});
    install_mouse(&receiver);
    // With the keyboard switch off, "click 3 key b" must yield only the two button messages.
    enable(0);
    EXPECT_EQ(AfterXdotool(receiver, "click 3 key b", 2),
              (std::vector<Got>{{kButton, 0x204, 0}, {kButton, 0x205, 0}}));
    enable(1);
    // With the mouse switch off, click 1 is dropped and only key c arrives.
    enable_mouse(0);
    EXPECT_EQ(AfterXdotool(receiver, "click 1 key c", 2),
              (std::vector<Got>{{kKey, 0x43, 0x00}, {kKey, 0x43, 0x80}}));
    enable_mouse(1);
    // After removal nothing arrives, even though both switches were left on.
    remove();
    remove_mouse();
    EXPECT_EQ(AfterXdotool(receiver, "key d click 2", 0), std::vector<Got>{});
}

TEST(InputHookE2e, KeysFollowTheLayoutChosenWhileInstalled) {
    Library library;
    ASSERT_TRUE(library.library);
    HookReceiver receiver;
    library.get<hook::InstallHookFn>(hook::kInstallHook)(&receiver);
    // In the French layout "q" lies where the US layout has "a".
    ASSERT_EQ(std::system("setxkbmap fr"), 0);
    EXPECT_EQ(AfterXdotool(receiver, "key q", 2),
              (std::vector<Got>{{kKey, 'Q', 0x00}, {kKey, 'Q', 0x80}}));
    library.get<hook::RemoveHookFn>(hook::kRemoveHook)();
}

} // namespace
