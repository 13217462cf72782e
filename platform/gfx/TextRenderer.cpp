#include "platform/gfx/TextRenderer.h"

#include "platform/base/Text.h"
#include "platform/gfx/FontCache.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::u32string_view kEllipsis = U"...";

struct PlacedGlyph {
    const Glyph* glyph;
    int x;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
};

void append(ScaledFont& font, std::u32string_view text, Line& line) {
    for (char32_t c : text) {
        const Glyph& glyph = font.glyph(c);
        line.glyphs.push_back({&glyph, line.width});
        line.width += glyph.advance;
    }
}

// Keeps the glyphs that fit in front of the ellipsis, then adds the ellipsis.
void cut_with_ellipsis(ScaledFont& font, int max_width, Line& line) {
    Line ellipsis;
    append(font, kEllipsis, ellipsis);
    int room = max_width - ellipsis.width;
    size_t kept = 0;
    while (kept < line.glyphs.size() &&
           line.glyphs[kept].x + line.glyphs[kept].glyph->advance <= room) {
        ++kept;
    }
    line.glyphs.resize(kept);
    line.width = kept == 0 ? 0 : line.glyphs.back().x + line.glyphs.back().glyph->advance;
    append(font, kEllipsis, line);
}

int line_left(const Rect& rect, int width, TextAlign align) {
    switch (align) {
    case TextAlign::left:
        return rect.left;
    case TextAlign::center:
        return rect.left + (rect.width() - width) / 2;
    case TextAlign::right:
        break;
    }
    return rect.right - width;
}

// Draws a glyph's coverage with its pen position at (x, baseline).
void draw_glyph(Bitmap& target, const Rect& visible, const Glyph& glyph, int x, int baseline,
                Pixel color) {
    Rect box = Rect::from_xywh(x + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
    Rect area = box.intersected(visible);
    bool opaque = pixel_alpha(color) == 255;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* coverage =
            glyph.coverage.data() + static_cast<size_t>(y - box.top) * glyph.width - box.left;
        Pixel* row = target.row(y);
        for (int px = area.left; px < area.right; ++px) {
            uint8_t c = coverage[px];
            if (c == 255 && opaque) {
                row[px] = color;
            } else if (c != 0) {
                row[px] = blend_over(row[px], scale_pixel(color, c));
            }
        }
    }
}

} // namespace

void draw_text_line(Bitmap& target, const Rect& placed, const Rect& visible,
                    std::u16string_view text, const Font& font, Pixel color, TextFormat format) {
    if (visible.is_empty() || text.empty() || pixel_alpha(color) == 0) {
        return;
    }
    auto lock = FontCache::instance().lock();
    ScaledFont* scaled = FontCache::instance().get(font);
    if (scaled == nullptr) {
        return;
    }
    Line line;
    append(*scaled, utf16_to_utf32(text), line);
    if (format.end_ellipsis && line.width > placed.width()) {
        cut_with_ellipsis(*scaled, placed.width(), line);
    }
    int left = line_left(placed, line.width, format.align);
    int baseline = placed.top + (placed.height() - scaled->height()) / 2 + scaled->ascent();
    for (const PlacedGlyph& g : line.glyphs) {
        draw_glyph(target, visible, *g.glyph, left + g.x, baseline, color);
    }
}

Size measure_text_line(std::u16string_view text, const Font& font) {
    auto lock = FontCache::instance().lock();
    ScaledFont* scaled = FontCache::instance().get(font);
    if (scaled == nullptr) {
        return {};
    }
    int width = 0;
    for (char32_t c : utf16_to_utf32(text)) {
        width += scaled->glyph(c).advance;
    }
    return {width, scaled->height()};
}

} // namespace platform
