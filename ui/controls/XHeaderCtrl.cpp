#include "ui/controls/XHeaderCtrl.h"

#include "platform/gfx/Canvas.h"

namespace {

constexpr platform::Color kFace = platform::rgb(0x22, 0x26, 0x2D);
constexpr platform::Color kSeparator = platform::rgb(0x34, 0x39, 0x42);
constexpr platform::Color kTitle = platform::rgb(0xA4, 0xAA, 0xB3);

} // namespace

void CXHeaderCtrl::Draw(platform::Canvas& canvas, std::u16string_view title,
                        const platform::Rect& rect) const {
    if (face_.is_empty()) {
        canvas.fill(rect, kFace);
    } else {
        canvas.stretch(face_, face_.bounds(), rect);
    }
    canvas.fill({rect.right - 1, rect.top + 3, rect.right, rect.bottom - 3}, kSeparator);
    canvas.draw_text(title, rect.inflated(-6, 0), font_, kTitle);
}
