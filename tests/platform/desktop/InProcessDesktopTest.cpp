/*
 * Checks the desktop functions with no backend installed, acting on windows made in this process:
 * finding top-level windows by title, finding children at any depth, posting by handle or title,
 * broadcasting across threads, activating, and registering message numbers. The fixture builds two
 * top-level windows plus a hub→frame→page chain, and every RecordingWindow appends the messages it
 * handles to one shared log, which tests compare after pump_messages delivers what was posted.
 */
#include "../window/RecordingWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"

#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

class InProcessDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any backend so the lookups below see the windows this fixture creates.
        desktop::set_backend(nullptr);
        ASSERT_TRUE(agent.create(nullptr, u"HALVRA_MECHANICAL_Hid", Rect{}));
        ASSERT_TRUE(hub.create(nullptr, u"Halvra Customize Software", Rect{}, true));
        // frame has an empty title, so finding page from hub proves the search goes deeper than
        // one level.
        ASSERT_TRUE(frame.create(&hub, u"", Rect{}));
        ASSERT_TRUE(page.create(&frame, u"HALVRA_MECHANICAL_Configuare", Rect{}));
        // Drops whatever creation logged, so each test sees only its own messages.
        log.clear();
    }
    std::vector<Entry> log;
    // Declared after log, which therefore exists before they are built; sharing it gives one
    // ordered record across windows.
    RecordingWindow agent{"agent", log}, hub{"hub", log}, frame{"frame", log}, page{"page", log};
};

} // namespace

TEST_F(InProcessDesktopTest, FindsTopLevelWindowsByTitleIgnoringCase) {
    EXPECT_EQ(desktop::find_window(u"HALVRA_MECHANICAL_Hid"), agent.handle());
    EXPECT_EQ(desktop::find_window(u"halvra customize software"), hub.handle());
    // Titles match without regard to case, but only top-level windows are searched.
    EXPECT_FALSE(desktop::find_window(u"HALVRA_MECHANICAL_Configuare"))
        << "children are not top-level";
    EXPECT_FALSE(desktop::find_window(u"DLGLoading"));
    // The newest of two windows with one title wins; a destroyed one is no longer found.
    Window newer;
    ASSERT_TRUE(newer.create(nullptr, u"HALVRA_MECHANICAL_Hid", Rect{}));
    EXPECT_EQ(desktop::find_window(u"HALVRA_MECHANICAL_Hid"), newer.handle());
    newer.destroy();
    EXPECT_EQ(desktop::find_window(u"HALVRA_MECHANICAL_Hid"), agent.handle());
}

TEST_F(InProcessDesktopTest, FindsChildWindowsAtAnyDepthBelowTheGivenWindow) {
    EXPECT_EQ(desktop::find_child(hub.handle(), u"HALVRA_MECHANICAL_Configuare"), page.handle());
    EXPECT_FALSE(desktop::find_child(agent.handle(), u"HALVRA_MECHANICAL_Configuare"));
    // An empty handle has no children to find.
    EXPECT_FALSE(desktop::find_child(WindowHandle{}, u"HALVRA_MECHANICAL_Configuare"));
    EXPECT_TRUE(desktop::post(desktop::find_child(hub.handle(), u"HALVRA_MECHANICAL_Configuare"),
                              0x658, 0, 2));
    // Posting only queues the message; pumping delivers it, so the log shows page received it with
    // wparam 0 and lparam 2.
    pump_messages();
    EXPECT_EQ(log, (std::vector<Entry>{{"page", 0x658, 0, 2}}));
}

TEST_F(InProcessDesktopTest, PostsByTitleAndSkipsMissingWindows) {
    EXPECT_TRUE(desktop::post_to(u"HALVRA_MECHANICAL_Hid", 0x650, 0, -1));
    // An unknown title returns false and posts nothing, so only agent's entry appears.
    EXPECT_FALSE(desktop::post_to(u"DLGLoading", 0x650));
    pump_messages();
    EXPECT_EQ(log, (std::vector<Entry>{{"agent", 0x650, 0, -1}}));
}

TEST_F(InProcessDesktopTest, BroadcastReachesEveryTopLevelWindowOfEveryThread) {
    const uint32_t sync = desktop::register_message(u"Halvra_DEV_SYNC");
    // A window on another thread that ends its loop once the broadcast arrived.
    struct Tray : Window {
        uint32_t sync = 0;
        // Atomic because the tray's thread writes it and the test thread reads it.
        std::atomic<LParam> received{0};
        LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
            if (message == sync) {
                received = lparam;
                // Ends run_message_loop on the other thread, letting it destroy tray so the join
                // can return.
                post_quit_message(0);
            }
            return Window::window_proc(message, wparam, lparam);
        }
    } tray;
    tray.sync = sync;
    std::atomic<bool> created = false;
    std::thread other([&] {
        tray.create(nullptr, u"Halvra Customize Software TrayNotifier", Rect{});
        created = true;
        run_message_loop();
        tray.destroy();
    });
    // Waits until tray exists so the broadcast cannot run before it does.
    while (!created) {
        std::this_thread::yield();
    }
    desktop::broadcast(sync, 0, 2);
    other.join();
    // Delivers the broadcast on this thread; frame and page are children, so only agent and hub
    // log it.
    pump_messages();
    EXPECT_EQ(log, (std::vector<Entry>{{"agent", sync, 0, 2}, {"hub", sync, 0, 2}}));
    EXPECT_EQ(tray.received, 2);
}

TEST_F(InProcessDesktopTest, ActivatingFoundWindowMakesItTheActiveOne) {
    // Makes agent active first, so activating hub has a previous window to report.
    input::activate(agent);
    log.clear();
    EXPECT_TRUE(desktop::activate(desktop::find_window(u"Halvra Customize Software")));
    EXPECT_EQ(input::active_window(), &hub);
    EXPECT_EQ(log.back(),
              (Entry{"hub", msg::activate, 1, static_cast<LParam>(agent.handle().value)}));
    const WindowHandle gone = agent.handle();
    agent.destroy();
    // A handle that outlived its window can no longer be activated.
    EXPECT_FALSE(desktop::activate(gone));
    EXPECT_FALSE(desktop::activate(WindowHandle{}));
}

TEST(RegisteredMessages, StablePerNameAndDistinctBetweenNames) {
    desktop::set_backend(nullptr);
    const uint32_t sync = desktop::register_message(u"Halvra_DEV_SYNC");
    EXPECT_GE(sync, msg::registered_first);
    EXPECT_LE(sync, msg::registered_last);
    EXPECT_EQ(desktop::register_message(u"Halvra_DEV_SYNC"), sync);
    // Names are compared without case, so both spellings give one number.
    EXPECT_EQ(desktop::register_message(u"HALVRA_dev_sync"), sync);
    const uint32_t other = desktop::register_message(u"Halvra_OTHER");
    EXPECT_NE(other, sync);
    EXPECT_GE(other, msg::registered_first);
    // An empty name or one containing a newline gets 0 instead of a message number.
    EXPECT_EQ(desktop::register_message(u""), 0u);
    EXPECT_EQ(desktop::register_message(u"two\nlines"), 0u);
}
