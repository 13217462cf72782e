#pragma once

#include "platform/gfx/Bitmap.h"
#include "ui/skin/BitmapBtn.h"

#include <memory>

// A skinned button that shows a picture over its face: the function buttons of the panel and
// the key page's assignment well. The picture keeps its proportions and is made smaller, never
// larger, to fit inside the button; it is drawn centred with its transparency.
class CPictureBtn : public CBitmapBtn {
public:
    void SetPicture(std::shared_ptr<const platform::Bitmap> picture);
    bool HasPicture() const { return picture_ && !picture_->is_empty(); }
    const platform::Bitmap* Picture() const { return picture_.get(); }

    // Where the picture goes in a button of the size.
    static platform::Rect PictureRect(platform::Size picture, platform::Size button);

protected:
    void PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const override;

private:
    std::shared_ptr<const platform::Bitmap> picture_;
};
