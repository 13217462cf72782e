/*
 * Runs this test program against separate halvra-listen and halvra-post processes on a live X11
 * display, checking posts, broadcasts, registered messages, child-window lookup, single-instance
 * mutexes and the foreground query between programs. The DesktopE2e fixture creates a top-level
 * Inbox named E2E_A with a child named E2E_A_CHILD, and each Inbox records the messages at or
 * above msg::user that it gets. Messages coming into this program are checked by pumping its loop
 * until the records appear. Messages going out are checked by comparing the listener's printed
 * lines with text built by line(). The keyboard repeat test runs without the fixture.
 */
#include "ChildProcess.h"
#include "PumpUntil.h"
#include "X11Probe.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/WireMessage.h"
#include "platform/system/Foreground.h"
#include "platform/system/KeyboardRepeat.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

// One recorded message; the defaulted operator== lets a test compare whole vectors of records at
// once.
struct Received {
    uint32_t message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    friend bool operator==(const Received&, const Received&) = default;
};

// This test program's own window: it keeps the private and registered messages it gets.
class Inbox : public Window {
public:
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        // Keeps only private and registered numbers, so the ordinary traffic that creating and
        // painting a window causes never appears in received.
        if (message >= msg::user) {
            received.push_back(Received{message, wparam, lparam});
        }
        // Recording does not consume the message: the base class still handles it, so the window
        // keeps its normal behaviour.
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<Received> received;
};

std::string line(const char* window, uint32_t message, WParam wparam, LParam lparam,
                 const char* name = nullptr) {
    char text[200];
    // Builds the text halvra-listen prints for a message, so a test can compare it with the line
    // it read. wparam is printed as unsigned and lparam as signed, so ~WParam{0} shows as the
    // largest unsigned value and -5 stays -5.
    std::snprintf(text, sizeof text, "window=%s message=0x%04x wparam=%ju lparam=%jd%s%s", window,
                  message, static_cast<uintmax_t>(wparam), static_cast<intmax_t>(lparam),
                  name ? " name=" : "", name ? name : "");
    return text;
}

class DesktopE2e : public ::testing::Test {
protected:
    void SetUp() override {
        // Every fixture test talks to other programs through the X11 backend, so it stops here
        // when no display is available.
        ASSERT_TRUE(desktop::use_x11()) << "needs an X11 display";
        ASSERT_TRUE(inbox.create(nullptr, u"E2E_A", Rect{}));
        ASSERT_TRUE(inbox_child.create(&inbox, u"E2E_A_CHILD", Rect{}));
    }
    void TearDown() override {
        inbox.destroy();
        // Clears the backend that use_x11 selected, so the next test's SetUp selects it again from
        // scratch.
        desktop::set_backend(nullptr);
    }
    // Starts halvra-listen with the arguments and waits for its window.
    std::unique_ptr<ChildProcess> listen(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), HALVRA_LISTEN);
        auto process = std::make_unique<ChildProcess>(arguments);
        // EXPECT rather than ASSERT is used because gtest's ASSERT macros return void and cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(process->wait_for_line("ready"));
        return process;
    }
    int post_tool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), HALVRA_POST);
        // Runs halvra-post to completion and returns its exit status: 0 when it delivered, 1 when
        // it found no target child.
        return ChildProcess(arguments).wait();
    }
    Inbox inbox;
    Inbox inbox_child;
};

} // namespace

TEST_F(DesktopE2e, TwoProgramsExchangePostsAndBroadcastsWithTheirSigns) {
    // The listener forwards what it receives to E2E_A, so one post checks both directions, and it
    // registers the same name that this program registers below.
    auto other = listen({"--forward", "E2E_A", "--register", "Halvra_DEV_SYNC", "E2E_B"});
    // E2E_B is found by the lowercase name, so the lookup ignores case.
    const WindowHandle b = desktop::find_window(u"e2e_b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(is_remote(b));

    // Here to there and, forwarded, back again.
    EXPECT_TRUE(desktop::post(b, 0x650, ~WParam{0}, -5));
    // The extreme values check that the full widths of wparam and lparam cross between processes
    // unchanged.
    EXPECT_EQ(other->read_line(), line("top", 0x650, ~WParam{0}, -5));
    EXPECT_TRUE(pump_until([&] { return !inbox.received.empty(); }));
    EXPECT_EQ(inbox.received.back(), (Received{0x650, ~WParam{0}, -5}));

    // A broadcast reaches the sender's own window and the other program, which registered the
    // name under the same number.
    inbox.received.clear();
    const uint32_t sync = desktop::register_message(u"Halvra_DEV_SYNC");
    desktop::broadcast(sync, 1, INTPTR_MIN);
    EXPECT_EQ(other->read_line(), line("top", sync, 1, INTPTR_MIN, "Halvra_DEV_SYNC"));
    // The inbox expects two copies: one straight from the broadcast and one that the listener
    // forwards back.
    EXPECT_TRUE(pump_until([&] { return inbox.received.size() == 2; }));
    EXPECT_EQ(inbox.received, (std::vector<Received>(2, Received{sync, 1, INTPTR_MIN})));

    // A broadcast from another program reaches this one.
    inbox.received.clear();
    // The name is given in lowercase here, yet the message arrives under sync, so registration
    // ignores case just as window lookup does.
    EXPECT_EQ(post_tool({"--broadcast", "halvra_dev_sync", "0", "-2"}), 0);
    EXPECT_TRUE(pump_until([&] { return !inbox.received.empty(); }));
    EXPECT_EQ(inbox.received.front(), (Received{sync, 0, -2}));
}

TEST_F(DesktopE2e, AHiddenWindowIsNeverMappedAndStillReceives) {
    auto other = listen({"E2E_HIDDEN"});
    const WindowHandle hidden = desktop::find_window(u"E2E_HIDDEN");
    ASSERT_TRUE(hidden);
    // native_window_of maps the handle to its X11 window id, and the probe checks that this window
    // was never mapped.
    EXPECT_FALSE(x11probe::is_mapped(desktop::wire::native_window_of(hidden)));
    EXPECT_TRUE(desktop::post(hidden, 0x5401, 0, 1));
    EXPECT_EQ(other->read_line(), line("top", 0x5401, 0, 1));
    // Close ends the other program; later posts to its stale handle go nowhere.
    EXPECT_TRUE(desktop::post(hidden, msg::close));
    EXPECT_EQ(other->wait(), 0);
    // The result is ignored because the handle is stale; the test only checks that the window can
    // no longer be found.
    desktop::post(hidden, 0x650);
    EXPECT_FALSE(desktop::find_window(u"E2E_HIDDEN"));
}

TEST_F(DesktopE2e, ChildWindowsAreFoundAndReachedFromAnotherProgram) {
    auto other = listen({"--child", "HALVRA_MECHANICAL_Configuare", "Halvra Customize Software"});
    const WindowHandle hub = desktop::find_window(u"Halvra Customize Software");
    const WindowHandle page = desktop::find_child(hub, u"HALVRA_MECHANICAL_Configuare");
    ASSERT_TRUE(page);
    // A child name that does not exist gives an empty handle rather than some other child.
    EXPECT_FALSE(desktop::find_child(hub, u"Missing"));
    EXPECT_TRUE(desktop::post(page, 0x658, 0, 2));
    // The listener tags its line with "child", showing that the post reached the child window and
    // not the top-level window.
    EXPECT_EQ(other->read_line(), line("child", 0x658, 0, 2));

    // And the other way round, into a child window of this program.
    EXPECT_EQ(post_tool({"--child", "e2e_a_child", "E2E_A", "0x670", "3", "-3"}), 0);
    EXPECT_TRUE(pump_until([&] { return !inbox_child.received.empty(); }));
    EXPECT_EQ(inbox_child.received.front(), (Received{0x670, 3, -3}));
    // The post aimed at the child must not also reach its parent's inbox.
    EXPECT_TRUE(inbox.received.empty());
    EXPECT_EQ(post_tool({"--child", "Missing", "E2E_A", "0x670"}), 1);
}

// Programs find each other's windows however deep a window manager frames them, and whatever
// the manager's client list says: a list with a stale entry, one that misses a window being
// framed, the list a manager that ended left behind.
TEST_F(DesktopE2e, WindowsAreFoundHoweverDeepTheyAreFramedAndWhateverTheClientListSays) {
    auto other = listen({"E2E_FRAMED"});
    const WindowHandle framed = desktop::find_window(u"E2E_FRAMED");
    ASSERT_TRUE(framed);
    const unsigned long native = desktop::wire::native_window_of(framed);
    const auto found_and_reached = [&](const char* how) {
        EXPECT_EQ(desktop::find_window(u"E2E_FRAMED"), framed) << how;
        desktop::broadcast(0x650, 1, 2);
        EXPECT_EQ(other->read_line(), line("top", 0x650, 1, 2)) << how;
    };
    // Reparents the listener's window two levels down, as a window manager's frames would.
    x11probe::nest(native, 2);
    found_and_reached("two levels deep without a manager");
    const unsigned long manager = x11probe::pretend_manager({native});
    found_and_reached("listed after a stale entry");
    x11probe::destroy_window(manager);
    found_and_reached("listed by a manager that ended");
    const unsigned long missing_it = x11probe::pretend_manager({});
    // A manager whose client list lacks the window must not hide it: it is still found, and posts
    // to it still arrive.
    EXPECT_EQ(desktop::find_window(u"E2E_FRAMED"), framed) << "not yet listed";
    EXPECT_TRUE(desktop::post(framed, 0x5401, 0, 1));
    EXPECT_EQ(other->read_line(), line("top", 0x5401, 0, 1));
    x11probe::destroy_window(missing_it);
}

TEST_F(DesktopE2e, ASecondInstanceIsRefused) {
    auto first = listen({"--mutex", "E2E_MUTEX", "E2E_SINGLE"});
    ChildProcess second({HALVRA_LISTEN, "--mutex", "E2E_MUTEX", "E2E_SINGLE_2"});
    // Exit status 3 means the second instance found the mutex taken and ended before creating its
    // window.
    EXPECT_EQ(second.wait(), 3);
    EXPECT_FALSE(desktop::find_window(u"E2E_SINGLE_2"));
    // Resetting the pointer kills the first process; the third instance below only starts because
    // the mutex went away with it.
    first.reset(); // killed: the mutex goes with the process
    auto third = listen({"--mutex", "E2E_MUTEX", "E2E_SINGLE_3"});
    EXPECT_TRUE(desktop::find_window(u"E2E_SINGLE_3"));
}

TEST_F(DesktopE2e, TheForegroundProcessIsTheOwnerOfTheActiveWindow) {
    // Nothing has been announced as active yet, so the query returns no process id.
    EXPECT_FALSE(foreground::process_id()) << "no active window yet";
    auto other = listen({"E2E_FRONT"});
    const WindowHandle front = desktop::find_window(u"E2E_FRONT");
    ASSERT_TRUE(front);
    // Without a window manager the test announces the active window as one would.
    x11probe::announce_active_window(desktop::wire::native_window_of(front));
    EXPECT_EQ(foreground::process_id(), other->pid());
    EXPECT_EQ(foreground::process_name(), u"halvra-listen");
}

TEST(KeyboardRepeatE2e, TheDelayOfEachLevelReadsBackThroughXkb) {
    for (int level : {0, 1, 2, 3, 1}) {
        ASSERT_TRUE(keyboard::set_repeat_delay_level(level));
        // Each level adds 250 ms: level 0 gives 250 ms and level 3 gives 1000 ms. The final 1 sets
        // a lower delay after a higher one, giving 500 ms.
        EXPECT_EQ(keyboard::repeat_delay_ms(), 250u * (level + 1)) << level;
    }
}
