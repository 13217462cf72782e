/*
 * Checks how X key codes and button numbers translate to hook keys and message values. It also
 * checks that HookEvents hands keys and buttons to the receivers given at install, but only while
 * that kind is installed and, for the keyboard, enabled. Events fed before install, while the
 * keyboard is disabled, or after removal are dropped. Accepted ones, including those fed from
 * another thread, are checked after pump_messages runs.
 */
#include "platform/inputhook/HookEvents.h"

#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"
#include "suite/Messages.h"
#include "tests/support/HookReceiver.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using platform::HookEvents;
using platform::HookKey;

using Got = HookReceiver::Got;

TEST(HookKeys, KeyCodesBecomeVirtualKeyAndFlags) {
    const platform::KeyboardMap& us = platform::KeyboardMap::us();
    // The second field is the flag byte: 0x80 marks a release and 0x01 the extended keys listed
    // here, so right Ctrl released gives 0x81.
    EXPECT_EQ(platform::hook_key_of(us, 38, false), (HookKey{0x41, 0x00}));  // A pressed
    EXPECT_EQ(platform::hook_key_of(us, 38, true), (HookKey{0x41, 0x80}));   // A released
    EXPECT_EQ(platform::hook_key_of(us, 104, false), (HookKey{0x0D, 0x01})); // keypad Enter
    EXPECT_EQ(platform::hook_key_of(us, 105, true), (HookKey{0xA3, 0x81}));  // right Ctrl
    EXPECT_EQ(platform::hook_key_of(us, 133, false), (HookKey{0x5B, 0x01})); // left Windows
    // A key code that the US map does not know gives a false result.
    EXPECT_FALSE(platform::hook_key_of(us, 255, false));
}

TEST(HookKeys, ButtonsBecomeMouseMessagesAndWheelsNothing) {
    EXPECT_EQ(platform::hook_button_message(1, false), 0x201u);
    EXPECT_EQ(platform::hook_button_message(1, true), 0x202u);
    EXPECT_EQ(platform::hook_button_message(3, false), 0x204u);
    EXPECT_EQ(platform::hook_button_message(2, true), 0x208u);
    // Button 4 maps to 0, the value that HookEvents drops as a wheel event.
    EXPECT_EQ(platform::hook_button_message(4, false), 0u);
}

TEST(HookEvents, DeliversEachKindOnlyWhileInstalledAndEnabled) {
    HookReceiver keys;
    HookReceiver buttons;
    HookEvents hook;
    // Fed before install_keyboard, so this key must not reach the receiver.
    hook.key({0x41, 0});
    hook.install_keyboard(keys.handle());
    hook.install_mouse(buttons.handle());
    EXPECT_TRUE(hook.installed());
    // Events arrive from the listener's thread.
    std::thread([&] {
        hook.key({0x41, 0});
        hook.button(0x201);
        // Message 0 is dropped, so the buttons receiver gets only 0x201 from this thread.
        hook.button(0); // a wheel
    }).join();
    hook.enable_keyboard(false);
    // Dropped while the keyboard is disabled. Likewise, 0x202 after remove_mouse and 0x43 after
    // remove_keyboard must not arrive.
    hook.key({0x42, 0});
    hook.enable_keyboard(true);
    hook.remove_mouse();
    hook.button(0x202);
    hook.key({0x41, 0x80});
    hook.remove_keyboard();
    hook.key({0x43, 0});
    EXPECT_FALSE(hook.installed());
    platform::pump_messages();
    // Only the two A events survive, in the order they were fed: press from the thread, then
    // release.
    EXPECT_EQ(keys.got,
              (std::vector<Got>{{suite::kMsgHookKey, 0x41, 0}, {suite::kMsgHookKey, 0x41, 0x80}}));
    EXPECT_EQ(buttons.got, (std::vector<Got>{{suite::kMsgHookMouseButton, 0x201, 0}}));
}

} // namespace
