/*
 * Lays out and drives a scroll bar. The arrows, the track between them and the thumb are computed
 * on each call from the window's rectangle and the range, page and position fields. A press picks
 * a part and captures the mouse: arrows and track step at once and then on a repeating timer,
 * while the thumb follows the pointer. Each step is only a request sent to the parent, which moves
 * the bar through set_position(). release() ends the press with a final thumb position and
 * end_scroll.
 */
#include "platform/window/ScrollBar.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {
namespace scroll {

// Arrows step by a line and the track by a page from current; bottom gives INT16_MAX and leaves
// clamping to the caller.
int apply(int code, int position, int current, int line, int page) {
    switch (code) {
    case line_up:
        return current - line;
    case line_down:
        return current + line;
    case page_up:
        return current - page;
    case page_down:
        return current + page;
    case thumb_position:
    case thumb_track:
        return position;
    case top:
        return 0;
    case bottom:
        return INT16_MAX;
    default:
        return current;
    }
}

} // namespace scroll

namespace {

constexpr uintptr_t kRepeatTimer = 1;
constexpr int kMinimumThumb = 8;

// An arrow button: a small triangle pointing up or left (towards the start) or down or right.
void draw_arrow(Canvas& canvas, const Rect& rect, bool vertical, bool towards_start) {
    canvas.fill(rect, look::kFace);
    canvas.frame(rect, look::kEdge);
    const Point middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Three rows 1, 3 and 5 pixels wide; step places the narrowest row one pixel towards the
    // pointing end.
    for (int i = 0; i < 3; ++i) {
        const int step = towards_start ? i - 1 : 1 - i;
        const Rect mark =
            vertical ? Rect{middle.x - i, middle.y + step, middle.x + i + 1, middle.y + step + 1}
                     : Rect{middle.x + step, middle.y - i, middle.x + step + 1, middle.y + i + 1};
        canvas.fill(mark, look::kText);
    }
}

} // namespace

bool ScrollBar::make(Window* parent, int id, const Rect& rect) {
    set_id(id);
    return create(parent, u"", rect, true);
}

void ScrollBar::set_range(int minimum, int maximum, int page) {
    minimum_ = minimum;
    // The maximum is raised to the minimum, and the page is kept within the range size. With 0..99
    // and page 10 the position runs to 90, and the current position is clamped into that.
    maximum_ = std::max(minimum, maximum);
    page_ = std::clamp(page, 0, maximum_ - minimum_ + 1);
    set_position(position_);
    invalidate();
}

int ScrollBar::maximum_position() const {
    // A page of 0 counts as 1, leaving the maximum itself reachable.
    return std::max(minimum_, maximum_ - std::max(page_, 1) + 1);
}

void ScrollBar::set_position(int position) {
    const int clamped = std::clamp(position, minimum_, maximum_position());
    if (clamped != position_) {
        position_ = clamped;
        invalidate();
    }
}

int ScrollBar::thickness() const {
    return vertical() ? rect().width() : rect().height();
}

int ScrollBar::length() const {
    return vertical() ? rect().height() : rect().width();
}

Rect ScrollBar::span(int from, int to) const {
    return vertical() ? Rect{0, from, thickness(), to} : Rect{from, 0, to, thickness()};
}

Rect ScrollBar::first_arrow() const {
    // Arrows are square but at most half the bar long, so on a short bar no track remains.
    return span(0, std::min(thickness(), length() / 2));
}

Rect ScrollBar::second_arrow() const {
    return span(length() - std::min(thickness(), length() / 2), length());
}

Rect ScrollBar::thumb() const {
    const int track_start = std::min(thickness(), length() / 2);
    const int track = std::max(0, length() - 2 * track_start);
    const int range = maximum_ - minimum_ + 1;
    // The thumb size is track times page over range, at least kMinimumThumb and at most the track.
    // Take length 200, thickness 16, range 0..99, page 10 and position 45: the track is 168, the
    // size 16 and the travel 90. The offset is 152 * 45 / 90 = 76, so the thumb spans 92..108.
    const int size = std::min(track, std::max(kMinimumThumb, track * std::max(page_, 1) / range));
    const int travel = maximum_position() - minimum_;
    const int offset = travel > 0 ? (track - size) * (position_ - minimum_) / travel : 0;
    return span(track_start + offset, track_start + offset + size);
}

ScrollBar::Part ScrollBar::part_at(Point point) const {
    if (first_arrow().contains(point)) {
        return Part::first_arrow;
    }
    if (second_arrow().contains(point)) {
        return Part::second_arrow;
    }
    const Rect knob = thumb();
    if (knob.contains(point)) {
        return Part::thumb;
    }
    // Arrows are tested before the thumb. Elsewhere in the track, the point lies before or after
    // the thumb by comparison with its start.
    return along(point) < along(knob.top_left()) ? Part::page_before : Part::page_after;
}

void ScrollBar::paint(Canvas& canvas) {
    canvas.fill(client_rect(), look::kTrack);
    draw_arrow(canvas, first_arrow(), vertical(), true);
    draw_arrow(canvas, second_arrow(), vertical(), false);
    canvas.fill(thumb().inflated(vertical() ? -2 : 0, vertical() ? 0 : -2),
                pressed_ == Part::thumb ? look::kEdge : look::kThumb);
}

LResult ScrollBar::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
    case msg::left_button_double_click:
        press(point_of(lparam));
        return 0;
    case msg::mouse_move:
        if (pressed_ == Part::thumb) {
            drag_thumb(point_of(lparam));
        }
        return 0;
    case msg::left_button_up:
    case msg::capture_changed:
        if (pressed_ != Part::none && static_cast<uint64_t>(lparam) != handle().value) {
            release();
        }
        return 0;
    case msg::timer:
        if (wparam == kRepeatTimer) {
            repeat();
        }
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void ScrollBar::press(Point point) {
    pressed_ = part_at(point);
    input::set_capture(this);
    // grab_offset_ keeps the grabbed point of the thumb under the pointer; no timer runs for the
    // thumb.
    if (pressed_ == Part::thumb) {
        grab_offset_ = along(point) - along(thumb().top_left());
        track_position_ = position_;
        invalidate();
        return;
    }
    // One step at once, then the longer delay; repeat() re-arms the timer with the shorter
    // interval.
    repeat();
    set_timer(kRepeatTimer, kRepeatDelayMs);
}

void ScrollBar::repeat() {
    switch (pressed_) {
    case Part::first_arrow:
        request(scroll::line_up);
        break;
    case Part::second_arrow:
        request(scroll::line_down);
        break;
    case Part::page_before:
        request(scroll::page_up);
        break;
    case Part::page_after:
        request(scroll::page_down);
        break;
    default:
        return;
    }
    set_timer(kRepeatTimer, kRepeatIntervalMs);
}

void ScrollBar::drag_thumb(Point point) {
    const int arrow = std::min(thickness(), length() / 2);
    const Rect knob = thumb();
    const int free_pixels = length() - 2 * arrow - (vertical() ? knob.height() : knob.width());
    const int travel = maximum_position() - minimum_;
    if (free_pixels <= 0 || travel <= 0) {
        return;
    }
    const int offset = std::clamp(along(point) - grab_offset_ - arrow, 0, free_pixels);
    // Rounds to the nearest position: in the example above, offset 76 of 152 free pixels gives (76
    // * 90 + 76) / 152 = 45. Only changes are sent, and position_ moves only when the parent
    // answers.
    const int position = minimum_ + (offset * travel + free_pixels / 2) / free_pixels;
    if (position != track_position_) {
        track_position_ = position;
        request(scroll::thumb_track, position);
    }
}

void ScrollBar::release() {
    // pressed_ is cleared first, so a capture_changed raised while releasing finds no press to
    // end.
    const Part was = std::exchange(pressed_, Part::none);
    kill_timer(kRepeatTimer);
    input::release_capture();
    if (was == Part::thumb) {
        request(scroll::thumb_position, track_position_);
    }
    request(scroll::end_scroll);
    invalidate();
}

void ScrollBar::request(int code, int position) {
    if (Window* owner = parent()) {
        // The low word is the code and the high word the position. The second parameter carries
        // this bar's handle, so a parent with several bars can tell them apart. Without a parent
        // nothing is sent.
        owner->send(vertical() ? msg::vertical_scroll : msg::horizontal_scroll,
                    pack_wparam(code, position), static_cast<LParam>(handle().value));
    }
}

} // namespace platform
