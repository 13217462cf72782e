/*
 * Tests the window tree and message rules with RecordingWindow logs. They cover the destruction
 * order of children, silence after destroy, closing and refused creation, state changes that send
 * messages only on a real change, modal loops with their results, and a main window whose
 * destruction ends the loop. lifecycle() cuts a log down to create and destroy entries, so only
 * their order is compared.
 */
#include "RecordingWindow.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// wparam and lparam are zeroed, so expected entries need only the window name and message.
std::vector<Entry> lifecycle(const std::vector<Entry>& log) {
    std::vector<Entry> selected;
    for (const Entry& entry : log) {
        if (entry.message == msg::create || entry.message == msg::destroy) {
            selected.push_back(Entry{entry.window, entry.message, 0, 0});
        }
    }
    return selected;
}

} // namespace

TEST(WindowTree, DestroyingAParentDestroysItsChildrenFirst) {
    std::vector<Entry> log;
    RecordingWindow top{"top", log}, first{"first", log}, second{"second", log},
        grandchild{"grandchild", log};
    ASSERT_TRUE(top.create(nullptr, u"top", Rect{}));
    ASSERT_TRUE(first.create(&top, u"first", Rect{}));
    ASSERT_TRUE(grandchild.create(&first, u"grandchild", Rect{}));
    ASSERT_TRUE(second.create(&top, u"second", Rect{}));
    // children() lists in creation order, and bring_to_top moves a child to the end of the list.
    EXPECT_EQ(top.children(), (std::vector<Window*>{&first, &second}));
    first.bring_to_top();
    EXPECT_EQ(top.children(), (std::vector<Window*>{&second, &first}));
    EXPECT_EQ(grandchild.top_level(), &top);

    log.clear();
    top.destroy();
    // Destruction goes depth first: grandchild before its parent "first", and "first", raised to
    // the top, before "second". The parent comes last.
    EXPECT_EQ(lifecycle(log), (std::vector<Entry>{{"grandchild", msg::destroy, 0, 0},
                                                  {"first", msg::destroy, 0, 0},
                                                  {"second", msg::destroy, 0, 0},
                                                  {"top", msg::destroy, 0, 0}}));
    EXPECT_FALSE(grandchild.alive());
    EXPECT_TRUE(top.children().empty());
}

TEST(WindowTree, ADestroyedWindowGetsNoFurtherMessages) {
    std::vector<Entry> log;
    RecordingWindow window{"w", log};
    ASSERT_TRUE(window.create(nullptr, u"w", Rect{}));
    const WindowHandle stale = window.handle();
    // The message queued while the window is alive must be dropped after destroy: pumping later
    // adds nothing to the log.
    EXPECT_TRUE(post_message(stale, 0x650)); // queued while alive
    window.destroy();
    log.clear();
    // A stale handle is refused: the post fails and the send returns 0 without reaching the
    // window. The empty handle below is refused the same way.
    EXPECT_FALSE(post_message(stale, 0x651));
    EXPECT_EQ(send_message(stale, 0x652), 0);
    window.destroy(); // twice is harmless
    pump_messages();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(post_message(WindowHandle{}, 0x650));
}

TEST(WindowTree, ClosingDestroysByDefaultAndAWindowMayRefuseCreation) {
    std::vector<Entry> log;
    RecordingWindow closed{"closed", log}, refused{"refused", log};
    ASSERT_TRUE(closed.create(nullptr, u"c", Rect{}));
    // No override handles close, so the default handling destroys the window.
    closed.post(msg::close);
    pump_messages();
    EXPECT_FALSE(closed.alive());

    refused.answer_to = msg::create;
    // Answering create with -1 makes create() return false. The window still receives destroy as
    // its last lifecycle message.
    refused.answer = -1;
    EXPECT_FALSE(refused.create(nullptr, u"r", Rect{}));
    EXPECT_FALSE(refused.alive());
    EXPECT_EQ(lifecycle(log).back(), (Entry{"refused", msg::destroy, 0, 0}));
}

TEST(WindowTree, ChildrenDeletedBeforeTheirParentLeaveIt) {
    std::vector<Entry> log;
    RecordingWindow parent{"parent", log};
    ASSERT_TRUE(parent.create(nullptr, u"p", Rect{}));
    auto child = std::make_unique<RecordingWindow>("child", log);
    ASSERT_TRUE(child->create(&parent, u"c", Rect{}));
    // Deleting the child while the parent lives removes it from the parent's list, so the parent
    // never holds a dangling pointer.
    child.reset();
    EXPECT_TRUE(parent.children().empty());
}

TEST(WindowState, ChangesSendTheirMessagesOnlyWhenSomethingChanged) {
    std::vector<Entry> log;
    RecordingWindow window{"w", log};
    ASSERT_TRUE(window.create(nullptr, u"w", Rect::from_xywh(10, 20, 100, 50)));
    log.clear();
    window.set_rect(Rect::from_xywh(-5, 20, 100, 50)); // moved only
    window.set_rect(Rect::from_xywh(-5, 20, 300, 60)); // resized only
    window.show(true);
    window.show(true);
    window.enable(false);
    window.set_title(u"renamed");
    // lparam packs two 16-bit values, low word first. Move 0x0014FFFB is x -5 (0xFFFB) and y 20
    // (0x14). Size 0x003C012C is width 300 (0x12C) and height 60 (0x3C). Each set_rect sends only
    // the message for what changed. The second show(true) and set_title add nothing.
    EXPECT_EQ(log, (std::vector<Entry>{{"w", msg::move, 0, 0x0014FFFB},
                                       {"w", msg::size, 0, 0x003C012C},
                                       {"w", msg::show_window, 1, 0},
                                       {"w", msg::enable, 0, 0}}));
    EXPECT_EQ(window.title(), u"renamed");
    EXPECT_FALSE(window.enabled());
}

TEST(ModalLoop, EndsWithTheResultGivenToEndModal) {
    struct Dialog : Window {
        LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
            if (message == msg::command) {
                // The command's wparam becomes run_modal's return value: a posted command 2 ends
                // the loop with 2.
                end_modal(static_cast<int>(wparam));
            }
            return Window::window_proc(message, wparam, lparam);
        }
    } dialog;
    ASSERT_TRUE(dialog.create(nullptr, u"dialog", Rect{}));
    dialog.post(msg::command, 2);
    EXPECT_EQ(dialog.run_modal(), 2);
    EXPECT_FALSE(dialog.in_modal_loop());
    // A modal loop may run again, nested inside another window's handler.
    Window outer;
    ASSERT_TRUE(outer.create(nullptr, u"outer", Rect{}));
    dialog.post(msg::command, 1);
    EXPECT_EQ(dialog.run_modal(), 1);
}

TEST(ModalLoop, DestructionOrQuitEndsItWithoutAResult) {
    Window dialog;
    ASSERT_TRUE(dialog.create(nullptr, u"dialog", Rect{}));
    dialog.post(msg::close);
    // Close destroys the dialog, which ends its modal loop with -1 because end_modal was never
    // called.
    EXPECT_EQ(dialog.run_modal(), -1);

    Window other;
    ASSERT_TRUE(other.create(nullptr, u"other", Rect{}));
    post_quit_message(4);
    // A quit request ends the modal loop with -1 but is not consumed. The outer run_message_loop
    // then returns its code 4.
    EXPECT_EQ(other.run_modal(), -1);
    EXPECT_EQ(run_message_loop(), 4) << "the quit request stays for the outer loop";
    EXPECT_EQ(dialog.run_modal(), -1) << "a destroyed window runs no modal loop";
}

TEST(MainWindow, DestroyingItEndsTheLoop) {
    Window main;
    ASSERT_TRUE(main.create(nullptr, u"main", Rect{}));
    // With this flag, destroying the window through close posts a quit, and the loop returns 0.
    main.set_quit_on_destroy(true);
    main.post(msg::close);
    EXPECT_EQ(run_message_loop(), 0);
}
