#pragma once

#include "platform/window/Window.h"

namespace platform {

// The request codes of the scroll messages (low word of the first parameter; the high word
// carries the position for thumb_position and thumb_track).
namespace scroll {

inline constexpr int line_up = 0;
inline constexpr int line_down = 1;
inline constexpr int page_up = 2;
inline constexpr int page_down = 3;
inline constexpr int thumb_position = 4;
inline constexpr int thumb_track = 5;
inline constexpr int top = 6;
inline constexpr int bottom = 7;
inline constexpr int end_scroll = 8;

// The position a scroll request leads to from `current`, before clamping.
int apply(int code, int position, int current, int line, int page);

} // namespace scroll

// A scroll bar: two arrows, a track and a thumb whose size shows the page against the range.
// It does not move itself: pressing an arrow (repeated while held), the track or dragging the
// thumb sends the parent the vertical or horizontal scroll message with the request and this
// bar's handle, and the parent answers with set_position().
class ScrollBar : public Window {
public:
    enum class Orientation { vertical, horizontal };
    // Holding an arrow or the track repeats after the delay, then at the interval.
    static constexpr uint32_t kRepeatDelayMs = 500;
    static constexpr uint32_t kRepeatIntervalMs = 100;

    explicit ScrollBar(Orientation orientation) : orientation_(orientation) {}
    bool make(Window* parent, int id, const Rect& rect);

    // The range runs from minimum to maximum inclusive; a page shows `page` units of it.
    void set_range(int minimum, int maximum, int page);
    void set_position(int position);
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum_position() const;

    // Parts in the bar's coordinates.
    Rect first_arrow() const;
    Rect second_arrow() const;
    Rect thumb() const;

    void paint(Canvas& canvas) override;
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    enum class Part { none, first_arrow, second_arrow, page_before, page_after, thumb };

    bool vertical() const { return orientation_ == Orientation::vertical; }
    int thickness() const;
    int length() const;
    int along(Point point) const { return vertical() ? point.y : point.x; }
    Rect span(int from, int to) const;
    Part part_at(Point point) const;
    void press(Point point);
    void drag_thumb(Point point);
    void release();
    void request(int code, int position = 0);
    void repeat();

    Orientation orientation_;
    int minimum_ = 0;
    int maximum_ = 100;
    int page_ = 10;
    int position_ = 0;
    Part pressed_ = Part::none;
    int grab_offset_ = 0;
    int track_position_ = 0;
};

} // namespace platform
