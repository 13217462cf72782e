/*
 * Checks on a live X11 display that each kind of window the platform makes tells the window
 * manager what it is: its type, its states, its owner, its fixed size, its protocols and its Motif
 * functions, with pop-ups bypassing the manager. The fixture makes the owner in SetUp and destroys
 * all four windows before it closes the display in TearDown. The other windows come from show,
 * which sets kind, owner and modality before create. Each check runs pump_until so that the
 * window's messages are handled before the server's view is read through x11probe.
 */
#include "PumpUntil.h"
#include "ShapeProbe.h"
#include "X11Probe.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/window/MessageNumbers.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

using Names = std::vector<std::string>;

bool holds(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A top-level window that counts the close messages it gets.
class Counting : public Window {
public:
    // A close message is counted and answered with 0 rather than passed on, so the window stays
    // alive and a test can read how many closes reached it; every other message goes to the
    // default handling.
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == msg::close) {
            ++closes;
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
    int closes = 0;
};

class WindowHintsE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop::use_x11()) << "needs an X11 display";
        ASSERT_TRUE(use_x11_display());
        owner.create(nullptr, u"E2E owner", Rect::from_xywh(100, 100, 300, 200), false);
    }
    void TearDown() override {
        // The owned windows are destroyed before their owner, and the display is closed only after
        // the last window is gone.
        for (Window* window : {&menu, &panel, &dialog, &owner}) {
            window->destroy();
        }
        close_x11_display();
        desktop::set_backend(nullptr);
    }

    // Turns a platform handle into its X11 window id; the dynamic_cast to a reference throws
    // unless the backend is X11, which SetUp asserted through use_x11.
    static unsigned long native(const Window& window) {
        return dynamic_cast<desktop::X11Desktop&>(desktop::backend())
            .native_window(window.handle());
    }
    static bool mapped(const Window& window) { return x11probe::is_mapped(native(window)); }
    // Makes the window of the kind (owned by the owner unless normal) and shows it.
    void show(Counting& window, Window::Kind kind, const Rect& rect, bool modal = false) {
        // The kind and the owner must be set before create so the hints exist when the window is
        // made; a normal window gets an empty owner handle.
        window.set_kind(kind, kind == Window::Kind::normal ? WindowHandle{} : owner.handle(),
                        modal);
        window.create(nullptr, u"", rect, false);
        window.show(true);
    }

    Counting owner, dialog, panel, menu;
};

struct Expected {
    const char* name;
    Window::Kind kind;
    bool modal;
    const char* type;
    Names states;
    long functions; // motif: move 4, minimise 8, close 32
};

} // namespace

TEST_F(WindowHintsE2e, EachKindOfWindowTellsTheManagerWhatItIs) {
    owner.show(true);
    // Rows line up with windows by index, and row 0 is the owner itself, already shown above, so
    // the showing loop starts at row 1.
    const Expected table[] = {
        {"normal", Window::Kind::normal, false, "_NET_WM_WINDOW_TYPE_NORMAL", {}, 4 | 8 | 32},
        {"modal dialog",
         Window::Kind::dialog,
         true,
         "_NET_WM_WINDOW_TYPE_DIALOG",
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL"},
         4 | 32},
        {"utility panel",
         Window::Kind::utility,
         false,
         "_NET_WM_WINDOW_TYPE_UTILITY",
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
         4},
    };
    Counting* windows[] = {&owner, &dialog, &panel};
    for (size_t row = 1; row < std::size(table); ++row) {
        show(*windows[row], table[row].kind, Rect::from_xywh(150, 130, 120, 80), table[row].modal);
    }
    for (size_t row = 0; row < std::size(table); ++row) {
        const Expected& expected = table[row];
        SCOPED_TRACE(expected.name);
        // Hints are read only once the window is mapped, so that the manager has the window before
        // the test looks.
        ASSERT_TRUE(pump_until([&] { return mapped(*windows[row]); }));
        const x11probe::ManagerHints hints = x11probe::manager_hints(native(*windows[row]));
        // The hints must state a fixed size equal to the window's own, e.g. 120 x 80 for the
        // dialog and the panel, as both min and max.
        const Size size = windows[row]->rect().size();
        EXPECT_FALSE(hints.override_redirect);
        EXPECT_TRUE(holds(hints.protocols, "WM_DELETE_WINDOW"));
        EXPECT_TRUE(holds(hints.protocols, "_NET_WM_PING"));
        EXPECT_EQ(hints.types, Names{expected.type});
        // Only the normal owner (row 0) has no WM_TRANSIENT_FOR; every other row must name the
        // owner's X11 window.
        EXPECT_EQ(hints.transient_for, row == 0 ? 0ul : native(owner));
        // A manager adds states of its own (focused, demands attention).
        for (const std::string& state : expected.states) {
            EXPECT_TRUE(holds(hints.states, state)) << state;
        }
        EXPECT_EQ(holds(hints.states, "_NET_WM_STATE_MODAL"), expected.modal);
        EXPECT_TRUE(hints.user_position && hints.program_position);
        EXPECT_EQ(hints.min_width, size.width);
        EXPECT_EQ(hints.max_width, size.width);
        EXPECT_EQ(hints.min_height, size.height);
        EXPECT_EQ(hints.max_height, size.height);
        EXPECT_EQ(hints.motif_functions, expected.functions);
        EXPECT_EQ(hints.motif_decorations, 0);
    }
    // A pop-up (a menu) bypasses the manager and tells it nothing.
    show(menu, Window::Kind::popup, Rect::from_xywh(150, 300, 100, 60));
    ASSERT_TRUE(pump_until([&] { return mapped(menu); }));
    const x11probe::ManagerHints popup = x11probe::manager_hints(native(menu));
    EXPECT_TRUE(popup.override_redirect);
    EXPECT_TRUE(popup.protocols.empty());
    EXPECT_TRUE(popup.types.empty());
}

// Changing the rect must update both the fixed size hints and the real geometry; both are polled
// together because the server applies them after the call.
TEST_F(WindowHintsE2e, AResizedWindowKeepsItsNewFixedSize) {
    owner.show(true);
    ASSERT_TRUE(pump_until([&] { return mapped(owner); }));
    owner.set_rect(Rect::from_xywh(120, 90, 420, 260));
    EXPECT_TRUE(pump_until([&] {
        const x11probe::ManagerHints hints = x11probe::manager_hints(native(owner));
        return hints.min_width == 420 && hints.max_width == 420 && hints.max_height == 260 &&
               shapeprobe::geometry(native(owner)) == shapeprobe::Box{120, 90, 420, 260};
    }));
}

// A utility panel shown before its owner stays unmapped. The later normal window serves as a
// marker: once it is mapped, the panel would already be mapped if it were going to be.
TEST_F(WindowHintsE2e, AUtilityWindowIsMappedOnlyWithItsOwner) {
    show(panel, Window::Kind::utility, Rect::from_xywh(400, 100, 100, 200));
    // A window shown afterwards is mapped after the panel would have been.
    show(dialog, Window::Kind::normal, Rect::from_xywh(600, 100, 100, 100));
    ASSERT_TRUE(pump_until([&] { return mapped(dialog); }));
    EXPECT_FALSE(mapped(panel));
    owner.show(true);
    EXPECT_TRUE(pump_until([&] { return mapped(owner) && mapped(panel); }));
}

TEST_F(WindowHintsE2e, ACloseRequestIsTheWindowsCloseAndPingsAreAnswered) {
    owner.show(true);
    show(panel, Window::Kind::utility, Rect::from_xywh(400, 100, 100, 200));
    ASSERT_TRUE(pump_until([&] { return mapped(owner) && mapped(panel); }));
    // Answers to pings go to the root window, so the probe must watch the root before the ping is
    // sent or it would miss the reply.
    x11probe::listen_for_pings();
    x11probe::send_protocol(native(owner), "_NET_WM_PING", 4711);
    // The window's thread answers: while it handles no messages, as a hung program, nothing
    // comes, so that the manager can tell the user it is not responding.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // After a sleep with no pumping the owner has handled nothing, so no answer may have arrived
    // yet; the answer is only expected once pump_until lets the window run.
    EXPECT_FALSE(x11probe::ping_answered(native(owner), 4711));
    EXPECT_TRUE(pump_until([&] { return x11probe::ping_answered(native(owner), 4711); }));

    // The panel goes only with its owner.
    x11probe::send_protocol(native(panel), "WM_DELETE_WINDOW");
    x11probe::send_protocol(native(owner), "WM_DELETE_WINDOW");
    EXPECT_TRUE(pump_until([&] { return owner.closes == 1; }));
    EXPECT_EQ(panel.closes, 0);

    // Behind its modal dialog the owner does not close: the dialog comes forward.
    show(dialog, Window::Kind::dialog, Rect::from_xywh(150, 130, 120, 80), true);
    ASSERT_TRUE(pump_until([&] { return mapped(dialog); }));
    x11probe::send_protocol(native(owner), "WM_DELETE_WINDOW");
    // With its modal dialog up, the owner's delete request brings the dialog to the focus instead
    // of closing, so owner.closes stays at the 1 from before.
    EXPECT_TRUE(pump_until([&] { return x11probe::focused_window() == native(dialog); }));
    EXPECT_EQ(owner.closes, 1);
    x11probe::send_protocol(native(dialog), "WM_DELETE_WINDOW");
    EXPECT_TRUE(pump_until([&] { return dialog.closes == 1; }));
}

TEST_F(WindowHintsE2e, APopUpClosesWhenItsOwnerLosesTheFocus) {
    owner.show(true);
    show(menu, Window::Kind::popup, Rect::from_xywh(150, 300, 100, 60));
    show(dialog, Window::Kind::normal, Rect::from_xywh(600, 100, 100, 100));
    ASSERT_TRUE(pump_until([&] { return mapped(owner) && mapped(menu) && mapped(dialog); }));
    x11probe::give_focus(native(owner));
    ASSERT_TRUE(pump_until([&] { return x11probe::focused_window() == native(owner); }));
    // A manager may have moved the focus around while the windows came up.
    menu.closes = 0;
    x11probe::give_focus(native(dialog));
    // Moving the focus from the owner to another top-level window must send the menu a close.
    EXPECT_TRUE(pump_until([&] { return menu.closes != 0; }));
}
