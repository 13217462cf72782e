#pragma once

#include "ui/skin/BitmapBtn.h"

#include <vector>

// A skinned button with a list of extra faces, one of which may stand in for the normal face, an
// optional icon over the face and an optional one-pixel frame (white, red while hovered).
class CBitmapBtnEx : public CBitmapBtn {
public:
    // Appends the part of the picture at rect as an extra face.
    void AddFace(const platform::Bitmap& picture, const platform::Rect& rect);
    int FaceCount() const { return static_cast<int>(extra_.size()); }
    // -1, or an index outside the list, shows the ordinary normal face.
    void SetFaceIndex(int index);
    int FaceIndex() const { return index_; }
    void SetIcon(platform::Bitmap icon);
    void SetFrame(bool frame);

protected:
    void PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const override;

private:
    std::vector<platform::Bitmap> extra_;
    int index_ = -1;
    platform::Bitmap icon_;
    bool frame_ = false;
};
