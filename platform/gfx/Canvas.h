#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <string_view>
#include <vector>

namespace platform {

// Draws into a Bitmap. Coordinates are relative to the current origin and everything is clipped
// to the current clip rectangle; save() and restore() keep a stack of both, so a window can paint
// a child translated into the child's own coordinates and clipped to it.
//
// Colours with alpha below 255 are blended over what is there; copies replace pixels, blends draw
// the source over them with its alpha.
class Canvas {
public:
    explicit Canvas(Bitmap& target);

    void save();
    // Returns to the last saved origin and clip; without a saved state it does nothing.
    void restore();
    // Moves the origin by (dx, dy) in the current coordinates.
    void translate(int dx, int dy);
    // Narrows the clip to the rectangle (current coordinates).
    void clip(const Rect& rect);
    Point origin() const { return state_.origin; }
    // The clip rectangle in current coordinates.
    Rect clip_rect() const { return state_.clip.translated(-state_.origin.x, -state_.origin.y); }
    Bitmap& target() { return target_; }

    void fill(const Rect& rect, Color color);
    // A frame of the thickness along the inside of the rectangle.
    void frame(const Rect& rect, Color color, int thickness = 1);
    // A one-pixel line from `from` up to, but not including, `to`.
    void line(Point from, Point to, Color color);
    void set_pixel(Point at, Color color);

    // Copies the source rectangle of a picture with its top-left corner at `at`.
    void copy(const Bitmap& source, const Rect& source_rect, Point at);
    void copy(const Bitmap& source, Point at) { copy(source, source.bounds(), at); }
    // Draws the source over the target with its alpha times opacity / 255.
    void blend(const Bitmap& source, const Rect& source_rect, Point at, uint8_t opacity = 255);
    void blend(const Bitmap& source, Point at) { blend(source, source.bounds(), at); }
    // Copies all pixels whose colour differs from the key; pixels of the key colour stay unchanged.
    void copy_transparent(const Bitmap& source, const Rect& source_rect, Point at, Color key);
    // Scales the source rectangle into the target rectangle: bilinear when enlarging, area
    // averaging when reducing. With blend the result is drawn over the target with its alpha.
    void stretch(const Bitmap& source, const Rect& source_rect, const Rect& target_rect,
                 bool blend = false);

    // Draws one line of text in the rectangle, vertically centred, over whatever is there.
    void draw_text(std::u16string_view text, const Rect& rect, const Font& font, Color color,
                   TextFormat format = {});

    // A saved state restored when the guard goes out of scope.
    class Saved {
    public:
        explicit Saved(Canvas& canvas) : canvas_(canvas) { canvas_.save(); }
        ~Saved() { canvas_.restore(); }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

    private:
        Canvas& canvas_;
    };

private:
    struct State {
        Point origin;
        Rect clip; // in target coordinates
    };
    // Where a copy of source_rect to `at` lands in target coordinates after clipping, and the
    // source point that goes to its top-left corner.
    struct BlitArea {
        Rect target;
        Point source;
    };

    Rect to_target(const Rect& rect) const;
    BlitArea blit_area(const Bitmap& source, const Rect& source_rect, Point at) const;

    Bitmap& target_;
    State state_;
    std::vector<State> saved_;
};

// The width of a line of text and the height of the font's character cell.
Size measure_text(std::u16string_view text, const Font& font);

} // namespace platform
