/*
 * Adds a two-digit row number to a skinned button's caption and an icon over its face, and turns
 * wheel turns into line-scroll notifications for the parent.
 */
#include "ui/controls/BitmapListBtn.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"

namespace {

constexpr platform::WParam kLineUp = 0;
constexpr platform::WParam kLineDown = 1;

} // namespace

void CBitmapListBtn::SetNumber(int number) {
    number_ = number;
    invalidate();
}

void CBitmapListBtn::SetIcon(platform::Bitmap icon, platform::Point at) {
    icon_ = std::move(icon);
    icon_at_ = at;
    invalidate();
}

// The number comes before the caption with a dot: 7 with caption "Macro" shows "07.Macro", and 123
// shows "123.Macro".
CaptionStyle CBitmapListBtn::ShownCaption() const {
    CaptionStyle caption = Caption();
    if (number_ != -1) {
        caption.text = platform::format(u"%02d.", number_) + caption.text;
    }
    return caption;
}

void CBitmapListBtn::PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const {
    CBitmapBtn::PaintFace(canvas, choice);
    // The icon is drawn after the base face so that it lies on top.
    canvas.blend(icon_, icon_at_);
}

platform::LResult CBitmapListBtn::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    // The wheel message is consumed here and never reaches the base button.
    if (message == platform::msg::mouse_wheel) {
        // A turn towards the user (delta 0 or less) scrolls down a line.
        const int delta = platform::high_word(wparam);
        NotifyParent(platform::msg::vertical_scroll, delta <= 0 ? kLineDown : kLineUp, 0, true);
        return 0;
    }
    return CBitmapBtn::window_proc(message, wparam, lparam);
}
