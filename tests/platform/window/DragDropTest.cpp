/*
 * Checks text drag and drop between two top-level windows on a headless display. A Source starts a
 * drag of its text with a 6 x 6 picture when the left button goes down, and its callback records
 * each drag's outcome. A Target registered as a drop target logs enter, leave and drop, and
 * accepts only texts from 1 to 4. TwoWindows places the source at screen (10, 10) to (30, 30) and
 * the target at screen (250, 50) to (280, 80).
 */
#include "platform/window/DragDrop.h"

#include "ColorWindow.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Starts a drag of its text when the left button goes down on it.
class Source : public ColorWindow {
public:
    explicit Source(std::u16string_view text) : ColorWindow(rgb(200, 0, 0)), text(text) {}
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == msg::left_button_down) {
            start_drag(*this, text, Bitmap(6, 6, rgb(0, 0, 255)),
                       [this](bool dropped) { results.push_back(dropped); });
        }
        return ColorWindow::window_proc(message, wparam, lparam);
    }
    std::u16string text;
    std::vector<bool> results;
};

// Takes numbers from 1 to 4 and writes down what it is told.
class Target : public ColorWindow, public DropTarget {
public:
    Target() : ColorWindow(rgb(0, 200, 0)) {}
    // Only enter and drop are logged; drag_over decides acceptance without logging.
    bool drag_enter(const std::u16string& text, Point) override {
        note(u"enter ", text);
        return accepts(text);
    }
    bool drag_over(const std::u16string& text, Point) override { return accepts(text); }
    void drag_leave() override { events.push_back(u"leave"); }
    bool drop(const std::u16string& text, Point point) override {
        note(u"drop ", text);
        // The point arrives in the target's own coordinates, and the drop always reports success.
        dropped_at = point;
        return true;
    }
    void note(std::u16string event, const std::u16string& text) {
        event.append(text);
        events.push_back(event);
    }
    // The comparison is between strings, in lexicographic order, so 5 falls outside and 3 inside.
    bool accepts(const std::u16string& text) const { return text >= u"1" && text <= u"4"; }

    std::vector<std::u16string> events;
    Point dropped_at;
};

struct TwoWindows {
    HeadlessDisplay display;
    ColorWindow source_top{rgb(255, 255, 255)};
    Source source;
    ColorWindow target_top{rgb(255, 255, 255)};
    Target target;

    explicit TwoWindows(std::u16string_view text = u"5") : source(text) {
        source_top.make(nullptr, Rect::from_xywh(0, 0, 100, 100));
        source.make(&source_top, Rect::from_xywh(10, 10, 20, 20));
        target_top.make(nullptr, Rect::from_xywh(200, 0, 100, 100));
        target.make(&target_top, Rect::from_xywh(50, 50, 30, 30));
        // The target window is registered as its own handler.
        register_drop_target(target, &target);
    }
};

} // namespace

TEST(DragDrop, TextMovesBetweenTopLevelWindowsAndTheTargetHearsEnterAndLeave) {
    TwoWindows w;
    w.display.press({15, 15});
    ASSERT_TRUE(drag_active());
    w.display.move_mouse({260, 60}); // over the target
    EXPECT_EQ(w.display.drag_picture_at(), (Point{260, 60}));
    EXPECT_EQ(w.display.drag_picture().size(), (Size{6, 6}));
    w.display.move_mouse({205, 5}); // off it, still over its top-level window
    // Moving off the target while still over its top-level window counts as leaving, so coming
    // back logs a second enter.
    w.display.move_mouse({265, 65});
    w.display.release({265, 65});
    // The number 5 is outside the target's range: refused, nothing dropped.
    EXPECT_EQ(w.target.events,
              (std::vector<std::u16string>{u"enter 5", u"leave", u"enter 5", u"leave"}));
    // The refused release calls the source's callback once, with false.
    EXPECT_EQ(w.source.results, (std::vector<bool>{false}));
    EXPECT_TRUE(w.display.drag_picture().is_empty());
    EXPECT_FALSE(drag_active());
}

TEST(DragDrop, AnAcceptedDropDeliversTheTextAtThePoint) {
    TwoWindows w(u"3");
    w.display.press({15, 15});
    w.display.move_mouse({260, 60});
    w.display.release({262, 61});
    EXPECT_EQ(w.target.events, (std::vector<std::u16string>{u"enter 3", u"drop 3"}));
    // The release at (262, 61) minus the target's screen origin (250, 50) gives (12, 11).
    EXPECT_EQ(w.target.dropped_at, (Point{12, 11}));
    EXPECT_EQ(w.source.results, (std::vector<bool>{true}));
}

TEST(DragDrop, EscapeCancelsAndTellsTheTargetItLeft) {
    TwoWindows w;
    w.display.press({15, 15});
    w.display.move_mouse({260, 60});
    w.display.press_key(vk::escape);
    EXPECT_FALSE(drag_active());
    EXPECT_EQ(w.target.events, (std::vector<std::u16string>{u"enter 5", u"leave"}));
    EXPECT_EQ(w.source.results, (std::vector<bool>{false}));
    // After the drag the mouse works normally again.
    w.display.release({260, 60});
    // Once Escape has ended the drag, the release reaches the window under the pointer as an
    // ordinary button-up.
    EXPECT_EQ(w.target.messages().back(), msg::left_button_up);
}
