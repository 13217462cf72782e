/*
 * Draws a picture over a skinned button's face. PictureRect works out where the picture goes:
 * scaled down to fit the button with its proportions kept, then centred. PaintFace draws the face
 * first, then the picture at that place.
 */
#include "plugin/PictureBtn.h"

#include "platform/gfx/Canvas.h"

#include <algorithm>

void CPictureBtn::SetPicture(std::shared_ptr<const platform::Bitmap> picture) {
    // A null picture clears the button; invalidate makes the change appear at the next paint.
    picture_ = std::move(picture);
    invalidate();
}

platform::Rect CPictureBtn::PictureRect(platform::Size picture, platform::Size button) {
    if (picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    int width = picture.width;
    int height = picture.height;
    // Example: a 200×100 picture in a 50×50 button. Since 200·50 > 100·50, the height becomes
    // 100·50/200 = 25 and the width 50, placed at (0, 12).
    if (width > button.width || height > button.height) {
        // Scale by the tighter side, in integers so the result never exceeds the button.
        if (static_cast<int64_t>(width) * button.height >
            static_cast<int64_t>(height) * button.width) {
            height = std::max(1, static_cast<int>(int64_t(height) * button.width / width));
            width = button.width;
        } else {
            width = std::max(1, static_cast<int>(int64_t(width) * button.height / height));
            height = button.height;
        }
    }
    return platform::Rect::from_xywh((button.width - width) / 2, (button.height - height) / 2,
                                     width, height);
}

void CPictureBtn::PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const {
    CBitmapBtn::PaintFace(canvas, choice);
    if (!HasPicture()) {
        return;
    }
    const platform::Rect place = PictureRect(picture_->size(), rect().size());
    // An unscaled picture is blended at its own size; a scaled one is stretched into its place.
    if (place.size() == picture_->size()) {
        canvas.blend(*picture_, place.top_left());
    } else {
        canvas.stretch(*picture_, picture_->bounds(), place, true);
    }
}
