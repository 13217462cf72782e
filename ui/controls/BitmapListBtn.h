#pragma once

#include "ui/skin/BitmapBtn.h"

// A skinned button used as one row of a list: an optional number before its caption ("%02d."),
// an optional icon drawn at a set place, and wheel turns passed to the parent as line scrolls.
class CBitmapListBtn : public CBitmapBtn {
public:
    // -1 shows the caption without a number.
    void SetNumber(int number);
    int Number() const { return number_; }
    // The icon is drawn over the face with its top-left corner at `at`; its transparent pixels
    // leave the face showing.
    void SetIcon(platform::Bitmap icon, platform::Point at);

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    void PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const override;
    CaptionStyle ShownCaption() const override;

private:
    int number_ = -1;
    platform::Bitmap icon_;
    platform::Point icon_at_;
};
