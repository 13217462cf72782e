/*
 * Implements Canvas drawing onto a Bitmap. Each call maps its rectangle or point through the
 * current origin, intersects it with the clip, which is held in target coordinates, and then
 * touches only the target rows inside that area. save and restore push and pop the origin and clip
 * as one pair, so translate and clip calls made between them are undone together. Copies, blends
 * and keyed copies share blit_area to find the clipped target rectangle and its matching source
 * point. stretch falls back to copy or blend when no scaling is needed and otherwise passes the
 * placed and clipped rectangles to resample; text goes to draw_text_line the same way.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/Resample.h"
#include "platform/gfx/TextRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

void fill_row(Pixel* row, int count, Pixel value) {
    // An opaque colour simply replaces the pixels, so the per-pixel blend is skipped.
    if (pixel_alpha(value) == 255) {
        std::fill(row, row + count, value);
        return;
    }
    for (int i = 0; i < count; ++i) {
        row[i] = blend_over(row[i], value);
    }
}

void blend_row(Pixel* target, const Pixel* source, int count, uint8_t opacity) {
    // At full opacity source pixels are blended as they are; otherwise each is scaled by opacity
    // before blending.
    if (opacity == 255) {
        for (int i = 0; i < count; ++i) {
            target[i] = blend_over(target[i], source[i]);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        target[i] = blend_over(target[i], scale_pixel(source[i], opacity));
    }
}

} // namespace

// The clip starts as the whole target bitmap, and later clip calls can only narrow it because
// intersected never grows a rectangle.
Canvas::Canvas(Bitmap& target) : target_(target), state_{{0, 0}, target.bounds()} {}

void Canvas::save() {
    saved_.push_back(state_);
}

void Canvas::restore() {
    // A restore without a matching save is ignored instead of popping an empty stack.
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void Canvas::translate(int dx, int dy) {
    state_.origin = state_.origin + Point{dx, dy};
}

void Canvas::clip(const Rect& rect) {
    // The rectangle is moved into target coordinates before intersecting, so a later translate
    // does not move the clip.
    state_.clip = state_.clip.intersected(rect.translated(state_.origin));
}

Rect Canvas::to_target(const Rect& rect) const {
    return rect.translated(state_.origin).intersected(state_.clip);
}

Canvas::BlitArea Canvas::blit_area(const Bitmap& source, const Rect& source_rect, Point at) const {
    // Example: source 100x100, source_rect (-10,-5,50,50), at (0,0), origin (20,20). Then from is
    // (0,0,50,50) and start is (30,25), so the visible pixels land where they would have if the
    // missing ones existed.
    Rect from = source_rect.intersected(source.bounds());
    // Parts of source_rect outside the picture move the visible part accordingly.
    Point start =
        state_.origin + at + Point{from.left - source_rect.left, from.top - source_rect.top};
    Rect target =
        Rect::from_xywh(start.x, start.y, from.width(), from.height()).intersected(state_.clip);
    // The source point advances by as much as the clip cut from the target's top-left; if the clip
    // removes 3 columns on the left, source.x grows by 3.
    return {target, {from.left + target.left - start.x, from.top + target.top - start.y}};
}

void Canvas::fill(const Rect& rect, Color color) {
    Rect area = to_target(rect);
    Pixel value = to_pixel(color);
    for (int y = area.top; y < area.bottom; ++y) {
        fill_row(target_.row(y) + area.left, area.width(), value);
    }
}

void Canvas::frame(const Rect& rect, Color color, int thickness) {
    // Thickness is capped at half the size plus one, so the bands stay inside the rectangle.
    // Example: a 5x5 rectangle with thickness 10 gives t = 5/2+1 = 3.
    int t = std::min({thickness, rect.width() / 2 + 1, rect.height() / 2 + 1});
    if (rect.is_empty() || t <= 0) {
        return;
    }
    fill({rect.left, rect.top, rect.right, rect.top + t}, color);
    fill({rect.left, rect.bottom - t, rect.right, rect.bottom}, color);
    // The side bands skip the rows already covered by the top and bottom bands.
    fill({rect.left, rect.top + t, rect.left + t, rect.bottom - t}, color);
    fill({rect.right - t, rect.top + t, rect.right, rect.bottom - t}, color);
}

void Canvas::set_pixel(Point at, Color color) {
    Point p = at + state_.origin;
    // Each point is clipped here, which lets line draw without clipping the segment first.
    if (state_.clip.contains(p)) {
        Pixel& target = target_.row(p.y)[p.x];
        target = blend_over(target, to_pixel(color));
    }
}

// Bresenham's line; the end point is left out so that joined lines do not draw a point twice.
void Canvas::line(Point from, Point to, Color color) {
    // dy is kept negative so that one error term covers both axes; each step moves x, y or both,
    // depending on where twice the error falls.
    int dx = std::abs(to.x - from.x);
    int dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1;
    int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point p = from;
    // The loop stops on reaching to without drawing it; when from equals to, nothing is drawn.
    while (p != to) {
        set_pixel(p, color);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

void Canvas::copy(const Bitmap& source, const Rect& source_rect, Point at) {
    BlitArea area = blit_area(source, source_rect, at);
    // An empty intersection yields a zero rectangle, so width and height are never negative here
    // and the loop copies nothing.
    size_t bytes = static_cast<size_t>(area.target.width()) * sizeof(Pixel);
    for (int y = 0; y < area.target.height(); ++y) {
        std::memcpy(target_.row(area.target.top + y) + area.target.left,
                    source.row(area.source.y + y) + area.source.x, bytes);
    }
}

void Canvas::blend(const Bitmap& source, const Rect& source_rect, Point at, uint8_t opacity) {
    BlitArea area = blit_area(source, source_rect, at);
    for (int y = 0; y < area.target.height(); ++y) {
        blend_row(target_.row(area.target.top + y) + area.target.left,
                  source.row(area.source.y + y) + area.source.x, area.target.width(), opacity);
    }
}

void Canvas::copy_transparent(const Bitmap& source, const Rect& source_rect, Point at, Color key) {
    BlitArea area = blit_area(source, source_rect, at);
    // The comparison uses only RGB, so neither the key's alpha nor the source pixel's alpha
    // affects which pixels are skipped; matching pixels are left unchanged and all others are
    // copied with their alpha.
    uint32_t key_rgb = pixel_rgb(to_pixel(key.with_alpha(255)));
    for (int y = 0; y < area.target.height(); ++y) {
        Pixel* target = target_.row(area.target.top + y) + area.target.left;
        const Pixel* from = source.row(area.source.y + y) + area.source.x;
        for (int x = 0; x < area.target.width(); ++x) {
            if (pixel_rgb(from[x]) != key_rgb) {
                target[x] = from[x];
            }
        }
    }
}

void Canvas::stretch(const Bitmap& source, const Rect& source_rect, const Rect& target_rect,
                     bool blend) {
    Rect from = source_rect.intersected(source.bounds());
    if (from.is_empty() || target_rect.is_empty()) {
        return;
    }
    // An unscaled copy needs equal sizes and a source_rect lying wholly inside the source; if it
    // sticks out, resample is used even at equal size.
    if (from.size() == target_rect.size() && from == source_rect) {
        blend ? this->blend(source, from, target_rect.top_left())
              : copy(source, from, target_rect.top_left());
        return;
    }
    // resample receives the whole placed rectangle and, separately, its clipped part.
    Rect placed = target_rect.translated(state_.origin);
    resample(source, from, target_, placed, placed.intersected(state_.clip), blend);
}

void Canvas::draw_text(std::u16string_view text, const Rect& rect, const Font& font, Color color,
                       TextFormat format) {
    Rect placed = rect.translated(state_.origin);
    // As with stretch, the unclipped placed rectangle and its clipped part are passed separately.
    draw_text_line(target_, placed, placed.intersected(state_.clip), text, font, to_pixel(color),
                   format);
}

Size measure_text(std::u16string_view text, const Font& font) {
    return measure_text_line(text, font);
}

} // namespace platform
