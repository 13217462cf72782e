/*
 * Keeps a frame of skinned scroll bars over a scrolling control. Wrap creates the frame as the
 * control's sibling at the control's rectangle and starts a timer. Each Sync copies the control's
 * rectangle, queries both directions, shows and sets each bar, and reshapes the frame to the
 * visible bars. Scroll requests from the bars go to the control and are followed at once by a
 * Sync.
 */
#include "ui/controls/SkinScrollWnd.h"

#include "platform/window/ListBox.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageNumbers.h"

namespace msg = platform::msg;
using platform::Rect;

CSkinScrollWnd::CSkinScrollWnd() = default;

CSkinScrollWnd::~CSkinScrollWnd() {
    destroy();
}

bool CSkinScrollWnd::Wrap(platform::Window& control, ScrollQuery query, platform::Bitmap grid,
                          int thickness) {
    if (control.parent() == nullptr ||
        !create(control.parent(), u"SkinScrollBarFrame", control.rect(), true)) {
        return false;
    }
    control_ = &control;
    query_ = std::move(query);
    thickness_ = thickness;
    vertical_.make(this, kVerticalId, {});
    horizontal_.make(this, kHorizontalId, {});
    // The grid is copied to the vertical bar before it is moved into the horizontal one.
    vertical_.SetGrid(grid);
    horizontal_.SetGrid(std::move(grid));
    // Raised so the frame lies over the control.
    bring_to_top();
    set_timer(kSyncTimer, kSyncPeriodMs);
    Sync();
    return true;
}

void CSkinScrollWnd::Sync() {
    if (control_ == nullptr || !control_->alive()) {
        return;
    }
    if (rect() != control_->rect()) {
        set_rect(control_->rect());
    }
    SyncBar(vertical_, query_(true));
    SyncBar(horizontal_, query_(false));
    Layout();
}

void CSkinScrollWnd::SyncBar(CSkinScrollBar& bar, const ScrollState& state) {
    // A bar shows only when the range holds more than a page: entries 0 to 29 with 10 visible rows
    // give 30 > 10, so the bar is shown with page 10.
    const bool needed = state.page > 0 && state.maximum - state.minimum + 1 > state.page;
    bar.show(needed);
    if (needed) {
        bar.set_range(state.minimum, state.maximum, state.page);
        bar.set_position(state.position);
    }
}

// The bars take the strips along the right and bottom edges; the frame's shape is just them.
void CSkinScrollWnd::Layout() {
    const int width = rect().width();
    const int height = rect().height();
    const bool both = vertical_.visible() && horizontal_.visible();
    // With both bars visible, each stops one thickness short, leaving the corner square out of the
    // shape.
    vertical_.set_rect({width - thickness_, 0, width, height - (both ? thickness_ : 0)});
    horizontal_.set_rect({0, height - thickness_, width - (both ? thickness_ : 0), height});
    platform::Region shape;
    for (CSkinScrollBar* bar : {&vertical_, &horizontal_}) {
        if (bar->visible()) {
            shape.unite(bar->rect());
        }
    }
    set_region(shape);
    // With no bar visible the region is empty and the frame is hidden.
    show(!shape.is_empty());
}

platform::LResult CSkinScrollWnd::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    switch (message) {
    case msg::vertical_scroll:
    case msg::horizontal_scroll:
        if (control_ != nullptr && control_->alive()) {
            // The request is passed on unchanged; the Sync after it moves the bar to the control's
            // new position.
            control_->send(message, wparam, lparam);
        }
        Sync();
        return 0;
    case msg::timer:
        if (wparam == kSyncTimer) {
            Sync();
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

CSkinScrollWnd::ScrollQuery ScrollQueryOf(platform::Window& control) {
    using State = CSkinScrollWnd::ScrollState;
    if (auto* list = dynamic_cast<platform::ListBox*>(&control)) {
        return [list](bool vertical) {
            // A list box reports only vertical scrolling; its empty horizontal state keeps that
            // bar hidden.
            return vertical ? State{0, list->count() - 1, list->visible_rows(), list->top_index()}
                            : State{};
        };
    }
    if (auto* view = dynamic_cast<platform::ListView*>(&control)) {
        return [view](bool vertical) {
            return vertical
                       ? State{0, view->row_count() - 1, view->visible_rows(), view->top_row()}
                       : State{0, view->total_width() - 1, view->rect().width(), view->scroll_x()};
        };
    }
    return [](bool) { return State{}; };
}
