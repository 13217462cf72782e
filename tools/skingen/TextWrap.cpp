/*
 * Breaks text at spaces into lines that fit a width, and draws them as a small muted note, one
 * line per 18-pixel row.
 */
#include "tools/skingen/TextWrap.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"

namespace skingen {

std::vector<std::u16string> wrap_lines(std::u16string_view text, const platform::Font& font,
                                       int width) {
    std::vector<std::u16string> lines;
    std::u16string line;
    size_t start = 0;
    while (start < text.size()) {
        // Words are split on single spaces, so two spaces in a row give an empty word.
        size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view word = text.substr(start, end - start);
        std::u16string candidate =
            line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
        // A line is broken only when it already holds a word, so a word wider than the width gets
        // a line of its own rather than being split.
        if (!line.empty() && platform::measure_text(candidate, font).width > width) {
            lines.push_back(line);
            candidate = std::u16string(word);
        }
        line = std::move(candidate);
        // After the last word, end is text.size(), so start becomes size + 1 and the loop ends.
        start = end + 1;
    }
    // Empty text gives no lines.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void draw_note(platform::Bitmap& target, std::u16string_view text, platform::Rect box) {
    const platform::Font font = palette::font(12);
    for (const std::u16string& line : wrap_lines(text, font, box.width())) {
        platform::Canvas(target).draw_text(
            line, platform::Rect::from_xywh(box.left, box.top, box.width(), 18), font,
            palette::kMutedText);
        // Only the box's left, top and width are used, and each line steps down 18 pixels.
        box.top += 18;
    }
}

} // namespace skingen
