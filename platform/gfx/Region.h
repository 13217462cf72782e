#pragma once

#include "platform/gfx/Geometry.h"

#include <span>
#include <vector>

namespace platform {

// A set of pixels made of rectangles, such as the outline of a shaped window. It is kept in one
// canonical form: horizontal bands from top to bottom, each holding disjoint spans from left to
// right, with touching spans merged and equal neighbouring bands joined. Two regions holding the
// same pixels are therefore equal, and rects() is directly the y-x banded list X11's shape
// extension takes.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& rect);
    // The union of the rectangles, built in one sweep.
    static Region from_rects(std::span<const Rect> rects);

    bool is_empty() const { return bands_.empty(); }
    bool contains(Point point) const;
    // The smallest rectangle holding the region; empty for an empty region.
    Rect bounds() const;
    void offset(int dx, int dy);
    // The rectangles, top to bottom and left to right within a band.
    std::vector<Rect> rects() const;

    Region united(const Region& other) const;
    Region intersected(const Region& other) const;
    Region subtracted(const Region& other) const;
    void unite(const Region& other) { *this = united(other); }
    void unite(const Rect& rect) { unite(Region(rect)); }

    friend bool operator==(const Region&, const Region&) = default;

private:
    struct Span {
        int left;
        int right;
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Band {
        int top;
        int bottom;
        std::vector<Span> spans;
        friend bool operator==(const Band&, const Band&) = default;
    };
    enum class Op { unite, intersect, subtract };

    static bool holds(bool in_a, bool in_b, Op op);
    static Region combine(const Region& a, const Region& b, Op op);
    static std::vector<Span> combine_spans(const std::vector<Span>& a, const std::vector<Span>& b,
                                           Op op);
    static std::vector<Span> merge_spans(std::vector<Span> spans);
    void append_band(int top, int bottom, std::vector<Span> spans);

    std::vector<Band> bands_;
};

} // namespace platform
