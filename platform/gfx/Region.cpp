/*
 * Keeps a set of pixels as horizontal bands sorted from top to bottom, each band a list of sorted,
 * disjoint spans shared by all its rows; every edge is half-open, so a band covers top up to but
 * not including bottom. Building from rectangles and the union, intersection and subtraction all
 * cut the plane into strips at band edges and feed each strip's spans through append_band in order
 * of top. append_band drops empty strips and joins a strip to the band above when they touch and
 * have equal spans. contains and bounds rely on that order to search the bands and read their
 * ends.
 */
#include "platform/gfx/Region.h"

#include <algorithm>

namespace platform {

namespace {

// The y edges of all bands or rectangles, sorted and without repeats.
void sort_unique(std::vector<int>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

// An empty rectangle leaves the region without bands, the same as a default-constructed one.
Region::Region(const Rect& rect) {
    if (!rect.is_empty()) {
        bands_.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
    }
}

Region Region::from_rects(std::span<const Rect> rects) {
    std::vector<Rect> sorted;
    std::vector<int> edges;
    for (const Rect& r : rects) {
        if (!r.is_empty()) {
            sorted.push_back(r);
            edges.push_back(r.top);
            edges.push_back(r.bottom);
        }
    }
    // The sweep below takes rectangles in order of top, so each joins the active list at the first
    // edge equal to its top.
    std::sort(sorted.begin(), sorted.end(),
              [](const Rect& a, const Rect& b) { return a.top < b.top; });
    sort_unique(edges);
    Region result;
    std::vector<Rect> active;
    size_t next = 0;
    // Each pair of neighbouring edges is one strip; for {0,0,4,2} and {2,1,6,3} the edges are 0,
    // 1, 2, 3 and the strips get {0,4}, then {0,4} and {2,6} merged to {0,6}, then {2,6}. A strip
    // with no active rectangle gets no spans and append_band drops it.
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        int top = edges[e];
        // Rectangles ending at or above this strip's top no longer cover it.
        std::erase_if(active, [top](const Rect& r) { return r.bottom <= top; });
        while (next < sorted.size() && sorted[next].top <= top) {
            active.push_back(sorted[next++]);
        }
        std::vector<Span> spans;
        spans.reserve(active.size());
        for (const Rect& r : active) {
            spans.push_back({r.left, r.right});
        }
        result.append_band(top, edges[e + 1], merge_spans(std::move(spans)));
    }
    return result;
}

// Sorting by left and joining each span whose left is at most the previous right merges touching
// spans too, so {0,3} and {3,5} become {0,5}.
std::vector<Region::Span> Region::merge_spans(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        if (!merged.empty() && s.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, s.right);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

void Region::append_band(int top, int bottom, std::vector<Span> spans) {
    // Empty pieces are dropped so that every kept band has at least one span, which bounds takes
    // for granted with front and back.
    if (spans.empty() || top >= bottom) {
        return;
    }
    // Callers append in order of top, so only the last band can touch the new one.
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

bool Region::contains(Point point) const {
    // The first band whose bottom lies below y is the only one that can hold it; a y above that
    // band's top falls in a gap. The span search works the same way along x.
    auto band = std::upper_bound(bands_.begin(), bands_.end(), point.y,
                                 [](int y, const Band& b) { return y < b.bottom; });
    if (band == bands_.end() || point.y < band->top) {
        return false;
    }
    auto span = std::upper_bound(band->spans.begin(), band->spans.end(), point.x,
                                 [](int x, const Span& s) { return x < s.right; });
    return span != band->spans.end() && point.x >= span->left;
}

// Top and bottom come from the first and last bands; left and right need every band because each
// band has its own spans.
Rect Region::bounds() const {
    if (bands_.empty()) {
        return {};
    }
    Rect r{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
           bands_.back().bottom};
    for (const Band& b : bands_) {
        r.left = std::min(r.left, b.spans.front().left);
        r.right = std::max(r.right, b.spans.back().right);
    }
    return r;
}

void Region::offset(int dx, int dy) {
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (Span& s : b.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
}

std::vector<Rect> Region::rects() const {
    std::vector<Rect> result;
    for (const Band& b : bands_) {
        for (const Span& s : b.spans) {
            result.push_back({s.left, b.top, s.right, b.bottom});
        }
    }
    return result;
}

Region Region::united(const Region& other) const {
    return combine(*this, other, Op::unite);
}

Region Region::intersected(const Region& other) const {
    return combine(*this, other, Op::intersect);
}

Region Region::subtracted(const Region& other) const {
    return combine(*this, other, Op::subtract);
}

bool Region::holds(bool in_a, bool in_b, Op op) {
    switch (op) {
    case Op::unite:
        return in_a || in_b;
    case Op::intersect:
        return in_a && in_b;
    case Op::subtract:
        break;
    }
    return in_a && !in_b;
}

// Cuts both regions at every band edge of either and combines the spans of each piece.
Region Region::combine(const Region& a, const Region& b, Op op) {
    std::vector<int> edges;
    for (const Region* region : {&a, &b}) {
        for (const Band& band : region->bands_) {
            edges.push_back(band.top);
            edges.push_back(band.bottom);
        }
    }
    sort_unique(edges);
    // Stands in for the spans of a region with no band over the current strip, so that strip
    // combines against nothing.
    static const std::vector<Span> kNone;
    Region result;
    size_t ia = 0;
    size_t ib = 0;
    // For a band of a over rows 0 to 10 and one of b over 5 to 15 the strips are 0 to 5 with a
    // only, 5 to 10 with both and 10 to 15 with b only; ia and ib only move forward because the
    // bands and the edges are both sorted.
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        int top = edges[e];
        while (ia < a.bands_.size() && a.bands_[ia].bottom <= top) {
            ++ia;
        }
        while (ib < b.bands_.size() && b.bands_[ib].bottom <= top) {
            ++ib;
        }
        bool in_a = ia < a.bands_.size() && a.bands_[ia].top <= top;
        bool in_b = ib < b.bands_.size() && b.bands_[ib].top <= top;
        result.append_band(top, edges[e + 1],
                           combine_spans(in_a ? a.bands_[ia].spans : kNone,
                                         in_b ? b.bands_[ib].spans : kNone, op));
    }
    return result;
}

// Walks the span edges of both lists in order and keeps the pieces where the operation holds.
std::vector<Region::Span> Region::combine_spans(const std::vector<Span>& a,
                                                const std::vector<Span>& b, Op op) {
    std::vector<int> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const auto* list : {&a, &b}) {
        for (const Span& s : *list) {
            edges.push_back(s.left);
            edges.push_back(s.right);
        }
    }
    sort_unique(edges);
    std::vector<Span> result;
    size_t ia = 0;
    size_t ib = 0;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        int x = edges[e];
        while (ia < a.size() && a[ia].right <= x) {
            ++ia;
        }
        while (ib < b.size() && b[ib].right <= x) {
            ++ib;
        }
        // Subtracting {3,5} from {0,10} gives edges 0, 3, 5, 10; the piece from 3 to 5 lies in
        // both and is dropped, leaving {0,3} and {5,10}.
        bool in_a = ia < a.size() && a[ia].left <= x;
        bool in_b = ib < b.size() && b[ib].left <= x;
        if (!holds(in_a, in_b, op)) {
            continue;
        }
        // A piece starting where the last kept one ended extends it, so touching pieces come out
        // as one span, as merge_spans would give.
        if (!result.empty() && result.back().right == x) {
            result.back().right = edges[e + 1];
        } else {
            result.push_back({x, edges[e + 1]});
        }
    }
    return result;
}

} // namespace platform
