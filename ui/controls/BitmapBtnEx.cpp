/*
 * Extends the skinned button's painting: an extra face picked by index can replace the normal
 * face, and the icon and then the frame are drawn over whichever face was painted. Each setter
 * stores its value and invalidates the button so the next paint shows it.
 */
#include "ui/controls/BitmapBtnEx.h"

#include "platform/gfx/Canvas.h"
#include "ui/controls/ControlColors.h"

void CBitmapBtnEx::AddFace(const platform::Bitmap& picture, const platform::Rect& rect) {
    extra_.push_back(picture.cropped(rect));
}

void CBitmapBtnEx::SetFaceIndex(int index) {
    index_ = index;
    invalidate();
}

void CBitmapBtnEx::SetIcon(platform::Bitmap icon) {
    icon_ = std::move(icon);
    invalidate();
}

void CBitmapBtnEx::SetFrame(bool frame) {
    frame_ = frame;
    invalidate();
}

void CBitmapBtnEx::PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const {
    // Only the normal state is replaced; hover, down and other states still use the base faces. An
    // index of -1 or one past the end of the list falls back to the base face too.
    const bool extra = choice.face == FaceKind::normal && index_ >= 0 && index_ < FaceCount();
    if (extra) {
        canvas.copy(extra_[static_cast<size_t>(index_)], {0, 0});
    } else {
        CBitmapBtn::PaintFace(canvas, choice);
    }
    const platform::Rect inner = client_rect().inflated(-1, -1);
    if (!icon_.is_empty()) {
        // An icon exactly the size of the inner rectangle (the client area less one pixel on each
        // side) is blended unscaled; any other size is stretched into it.
        if (icon_.size() == inner.size()) {
            canvas.blend(icon_, inner.top_left());
        } else {
            canvas.stretch(icon_, icon_.bounds(), inner, true);
        }
    }
    if (frame_) {
        canvas.frame(client_rect(),
                     IsHover() ? control_colors::kMarker : platform::rgb(255, 255, 255));
    }
}
