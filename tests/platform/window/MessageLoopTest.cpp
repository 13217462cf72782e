/*
 * Checks the message loop: the order of posted messages, immediate sends, posts and sends from
 * other threads, quit requests, pre-translation hooks, and messages held back while other windows'
 * loops run. The fixture creates two RecordingWindows, a and b, that append to one shared log. Its
 * TearDown removes the hook and pumps whatever is still queued. Tests compare only the entries
 * that user_messages keeps, those numbered from msg::user up, so messages from window creation do
 * not count.
 */
#include "platform/window/MessageLoop.h"

#include "RecordingWindow.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

std::vector<Entry> user_messages(const std::vector<Entry>& log) {
    std::vector<Entry> selected;
    for (const Entry& entry : log) {
        if (entry.message >= msg::user) {
            selected.push_back(entry);
        }
    }
    return selected;
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.create(nullptr, u"A", Rect{}));
        ASSERT_TRUE(b.create(nullptr, u"B", Rect{}));
    }
    void TearDown() override {
        set_pre_translate_hook(nullptr);
        pump_messages();
    }
    std::vector<Entry> log;
    // log is declared before a and b, so it is built before them and outlives them.
    RecordingWindow a{"a", log};
    RecordingWindow b{"b", log};
};

} // namespace

TEST_F(MessageLoopTest, PostedMessagesArriveInOrderWithSignedParameters) {
    // Discards whatever was logged while the windows were created.
    log.clear();
    EXPECT_TRUE(post_message(a.handle(), 0x650, 1, -1));
    // The all-ones wparam and the smallest lparam check that both values travel through the queue
    // unchanged.
    EXPECT_TRUE(post_message(b.handle(), 0x651, ~WParam{0}, INTPTR_MIN));
    EXPECT_TRUE(a.post(0x652, 3, 4));
    EXPECT_TRUE(log.empty()) << "a post waits for the loop";
    EXPECT_TRUE(pump_messages());
    EXPECT_EQ(user_messages(log),
              (std::vector<Entry>{
                  {"a", 0x650, 1, -1}, {"b", 0x651, ~WParam{0}, INTPTR_MIN}, {"a", 0x652, 3, 4}}));
}

TEST_F(MessageLoopTest, SendCallsAtOnceAndAnswersTheResult) {
    a.answer_to = 0x700;
    a.answer = -42;
    a.post(0x650);
    // The send runs the procedure and returns its answer, -42, straight away, while the post of
    // 0x650 is still queued.
    EXPECT_EQ(send_message(a.handle(), 0x700, 5, 6), -42);
    // The send overtook the post that is still queued.
    ASSERT_EQ(user_messages(log).size(), 1u);
    EXPECT_EQ(user_messages(log)[0], (Entry{"a", 0x700, 5, 6}));
    pump_messages();
    EXPECT_EQ(user_messages(log).back().message, 0x650u);
}

TEST_F(MessageLoopTest, PostsFromOtherThreadsAllArriveInEachThreadsOrder) {
    constexpr int kPerThread = 500;
    std::vector<std::thread> senders;
    for (int thread = 0; thread < 4; ++thread) {
        // Each of four threads posts its own message number with a running count from 0 to 499 in
        // wparam.
        senders.emplace_back([&, thread] {
            for (int i = 0; i < kPerThread; ++i) {
                post_message(a.handle(), msg::user + thread, static_cast<WParam>(i), 0);
            }
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    post_message(a.handle(), msg::user + 100);
    a.set_quit_on_destroy(true);
    // The close is posted after all the threads have joined, so every earlier post is handled
    // before the loop can end with 0.
    post_message(a.handle(), msg::close);
    EXPECT_EQ(run_message_loop(), 0);
    std::vector<int> next(4, 0);
    for (const Entry& entry : user_messages(log)) {
        if (entry.message < msg::user + 4) {
            // next[k] is the count expected next from thread k, so each thread's posts must arrive
            // in their own order even though the threads interleave.
            EXPECT_EQ(entry.wparam, static_cast<WParam>(next[entry.message - msg::user]++));
        }
    }
    EXPECT_EQ(next, std::vector<int>(4, kPerThread));
}

TEST(CrossThreadSend, RunsOnTheWindowsThreadWhileTheSenderWaits) {
    // Answers 7 to 0x701 and notes the thread it ran on; 0x702 ends the loop.
    struct Target : Window {
        std::thread::id ran_on;
        LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
            if (message == 0x701) {
                ran_on = std::this_thread::get_id();
                return 7;
            }
            if (message == 0x702) {
                post_quit_message(3);
            }
            return Window::window_proc(message, wparam, lparam);
        }
    } target;
    ASSERT_TRUE(target.create(nullptr, u"target", Rect{}));
    LResult answered = 0;
    std::thread sender([&] {
        // This blocks until the main thread's loop runs the procedure, so the answer is 7 and the
        // handler notes the main thread's id.
        answered = send_message(target.handle(), 0x701);
        post_message(target.handle(), 0x702);
    });
    // The loop must run here for the blocked send to be served; 0x702 then ends it with code 3.
    EXPECT_EQ(run_message_loop(), 3);
    sender.join();
    EXPECT_EQ(answered, 7);
    EXPECT_EQ(target.ran_on, std::this_thread::get_id());
}

TEST_F(MessageLoopTest, QuitComesAfterEarlierPostsAndEndsTheLoopWithItsCode) {
    a.post(0x650);
    post_quit_message(5);
    b.post(0x651); // posted messages are handled before the quit request
    EXPECT_EQ(run_message_loop(), 5);
    EXPECT_EQ(user_messages(log).size(), 2u);
    // A pump after the loop finds no quit request left.
    EXPECT_TRUE(pump_messages());
}

TEST_F(MessageLoopTest, PumpLeavesAQuitRequestForTheLoop) {
    post_quit_message(9);
    // pump_messages returns false on meeting a quit request and leaves it for run_message_loop,
    // which then returns its code.
    EXPECT_FALSE(pump_messages());
    EXPECT_EQ(run_message_loop(), 9);
}

TEST_F(MessageLoopTest, PreTranslationRunsForEveryDispatchedMessageAndMayConsumeIt) {
    std::vector<uint32_t> seen;
    // Returning true consumes the message, so 0x651 is seen by the hook but never reaches a.
    set_pre_translate_hook([&](const Message& message) {
        seen.push_back(message.message);
        return message.message == 0x651;
    });
    a.post(0x650);
    a.post(0x651);
    b.post(0x652);
    pump_messages();
    EXPECT_EQ(seen, (std::vector<uint32_t>{0x650, 0x651, 0x652}));
    EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"a", 0x650, 0, 0}, {"b", 0x652, 0, 0}}));
    // A send is not a dispatched message.
    a.send(0x653);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MessageLoopTest, ParentsPreTranslateTheMessagesOfTheirChildren) {
    struct Filter : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        bool pre_translate_message(const Message& message) override {
            // The parent sees its child's messages first, so 0x660 is dropped before the child
            // gets it.
            return message.message == 0x660;
        }
    } parent{"parent", log};
    ASSERT_TRUE(parent.create(nullptr, u"P", Rect{}));
    RecordingWindow child{"child", log};
    ASSERT_TRUE(child.create(&parent, u"C", Rect{}));
    child.post(0x660);
    child.post(0x661);
    pump_messages();
    EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"child", 0x661, 0, 0}}));
}

// A host holds back the messages that would unload the code running a nested loop: they wait
// while another window's loop (or a loop of no window) runs, and come in their order after it.
TEST_F(MessageLoopTest, HeldMessagesWaitForTheEndOfAnotherWindowsLoop) {
    // While another loop runs, every message to a except 0x652 is held back.
    hold_during_other_loops(a.handle(), [](uint32_t message) { return message != 0x652; });
    // The loop stops once b's 0x660 has been logged.
    const auto ended = [this] {
        return std::any_of(log.begin(), log.end(),
                           [](const Entry& entry) { return entry.message == 0x660; });
    };
    a.post(0x650, 1);
    ASSERT_TRUE(pump_messages());
    EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"a", 0x650, 1, 0}})) << "no loop runs";

    // The same checks run with b's loop and with a loop of no window, the default handle.
    for (const WindowHandle loop_window : {b.handle(), WindowHandle{}}) {
        log.clear();
        a.post(0x650, 2);
        a.post(0x652, 3);
        a.post(0x651, 4);
        b.post(0x660);
        EXPECT_FALSE(run_message_loop_until(ended, loop_window));
        // Only 0x652 gets through to a; 0x650 and 0x651 stay queued.
        EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"a", 0x652, 3, 0}, {"b", 0x660, 0, 0}}));
        log.clear();
        ASSERT_TRUE(pump_messages());
        // A plain pump delivers the held messages in the order they were posted.
        EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"a", 0x650, 2, 0}, {"a", 0x651, 4, 0}}));
    }

    log.clear();
    a.post(0x650, 5);
    b.post(0x660);
    // Running a's own loop holds nothing back, so 0x650 arrives before b's 0x660 ends the loop.
    EXPECT_FALSE(run_message_loop_until(ended, a.handle()));
    EXPECT_EQ(user_messages(log), (std::vector<Entry>{{"a", 0x650, 5, 0}, {"b", 0x660, 0, 0}}))
        << "the window's own loop holds nothing back";

    // An empty predicate removes the rule for a.
    hold_during_other_loops(a.handle(), {});
    log.clear();
    a.post(0x650, 6);
    b.post(0x660);
    EXPECT_FALSE(run_message_loop_until(ended, b.handle()));
    EXPECT_EQ(user_messages(log).front(), (Entry{"a", 0x650, 6, 0})) << "the rule is gone";
}
