#pragma once

// The settings page in its hub window with the user's hands: every control is found where the
// staged description files place it (the page at the hub's top-left, the tabs at (202, 48) in
// it, the function panel beside the page and its macro library at (0, 48) in the panel, a
// dialog at the top-left of the window that is active), never through the windows' own
// accessors, so a control that moved or changed places fails the test.
#include "DialogScript.h"
#include "PluginFixture.h"
#include "platform/window/Input.h"
#include "tests/support/DescriptionLayout.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

class FlowsFixture : public PluginFixture {
protected:
    static constexpr platform::Point kTabOrigin{202, 48};
    static constexpr platform::Point kLibraryOrigin{0, 48};

    static platform::Point MiddleOf(const LayoutBox& box, platform::Point origin) {
        return {origin.x + box.middle_x(), origin.y + box.middle_y()};
    }
    platform::Point PageOrigin() { return hub_.screen_rect().top_left(); }
    // The middle of a control of the page ("MAIN") or of a tab page (any other section).
    platform::Point PageControl(const std::string& item, const std::string& section = "MAIN") {
        const LayoutBox box = Box(section, item);
        return MiddleOf(box, section == "MAIN" ? PageOrigin() : PageOrigin() + kTabOrigin);
    }
    // The function panel: the top-level window that shows right beside the page.
    platform::Point PanelOrigin() {
        const platform::Rect page = hub_.screen_rect();
        platform::Window* at = platform::input::window_at({page.right + 4, page.top + 4});
        EXPECT_NE(at, nullptr) << "no function panel beside the page";
        return at ? at->top_level()->screen_rect().top_left() : platform::Point{};
    }
    platform::Point PanelControl(const std::string& item, const std::string& section) {
        return MiddleOf(Box(section, item), PanelOrigin());
    }
    platform::Point LibraryControl(const std::string& item) {
        return MiddleOf(Box("MACRO_MANAGEMENT_DLG", item), PanelOrigin() + kLibraryOrigin);
    }
    // The first cell of the library's macro grid: macro 0 of the current group.
    platform::Point FirstMacroCell() {
        const LayoutBox grid = Box("MACRO_MANAGEMENT_DLG", "LIST_MACRO");
        return PanelOrigin() + kLibraryOrigin + platform::Point{grid.left + 20, grid.top + 20};
    }
    // The middle of a control of the dialog that is active now.
    static platform::Point DialogControl(const std::string& section, const std::string& item) {
        platform::Window* dialog = platform::input::active_window();
        EXPECT_NE(dialog, nullptr);
        return MiddleOf(Layout().Button(section, item),
                        dialog ? dialog->screen_rect().top_left() : platform::Point{});
    }

    void ClickAt(platform::Point point) {
        display_.click(point);
        platform::pump_messages();
    }
    // A click that opens a modal window: the script's next step runs inside it.
    void ClickOpening(platform::Point point) {
        script_.next_in_new_window();
        display_.click(point);
    }
    // Runs the message loop until the script has played every step. A step that waits for a
    // window that never opens would keep the loop waiting for good: after a minute the program
    // ends with a message instead.
    void RunScript() {
        script_.then([] { platform::post_quit_message(0); });
        std::atomic<bool> done{false};
        std::thread watchdog([&done] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!done && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!done) {
                std::fputs("a step waited a minute for a window that did not open\n", stderr);
                std::abort();
            }
        });
        platform::run_message_loop();
        done = true;
        watchdog.join();
        EXPECT_TRUE(script_.done());
    }

    static const DescriptionLayout& Layout() {
        static const DescriptionLayout layout(HALVRA_STAGE_PLUGIN);
        return layout;
    }
    static LayoutBox Box(const std::string& section, const std::string& item) {
        const LayoutBox box = Layout().Button(section, item);
        EXPECT_FALSE(box.empty()) << section << "/" << item << " is not in Buttons.xml";
        return box;
    }

    DialogScript script_;
};
