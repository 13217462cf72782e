#pragma once

#include "platform/window/Window.h"
#include "ui/controls/SkinScrollBar.h"

#include <functional>

// Skinned scroll bars put on a scrolling control. The frame ("SkinScrollBarFrame") lies over the
// control as its sibling, shaped to the strips along its right and bottom edges (its "LIMIT"
// area, where the control's own bars would be), so the rest of the control takes the pointer as
// before. It holds a vertical (identifier 100) and a horizontal (101) skinned bar, hands their
// scroll requests to the control and, every 500 ms (timer 100) and after each request, sets the
// bars from what the control reports of its scrolling.
class CSkinScrollWnd : public platform::Window {
public:
    static constexpr int kVerticalId = 100;
    static constexpr int kHorizontalId = 101;
    static constexpr uintptr_t kSyncTimer = 100;
    static constexpr uint32_t kSyncPeriodMs = 500;

    // What a control tells of one direction of its scrolling; a page of 0 or a range no longer
    // than the page hides that bar.
    struct ScrollState {
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        int position = 0;
    };
    using ScrollQuery = std::function<ScrollState(bool vertical)>;

    CSkinScrollWnd();
    ~CSkinScrollWnd() override;

    // Wraps the control; the grid is the bars' picture, thickness the width of a bar.
    bool Wrap(platform::Window& control, ScrollQuery query, platform::Bitmap grid, int thickness);
    void Sync();
    CSkinScrollBar& VerticalBar() { return vertical_; }
    CSkinScrollBar& HorizontalBar() { return horizontal_; }

    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SyncBar(CSkinScrollBar& bar, const ScrollState& state);
    void Layout();

    platform::Window* control_ = nullptr;
    ScrollQuery query_;
    int thickness_ = 0;
    CSkinScrollBar vertical_{CSkinScrollBar::Orientation::vertical};
    CSkinScrollBar horizontal_{CSkinScrollBar::Orientation::horizontal};
};

// The scrolling of the platform's list box and report list, for Wrap; other controls report none.
CSkinScrollWnd::ScrollQuery ScrollQueryOf(platform::Window& control);
