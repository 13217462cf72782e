#pragma once

#include "platform/gfx/Bitmap.h"
#include "ui/skin/BitmapBtn.h"

// A key of the key page's keyboard picture. Its look follows the kind of the key's assignment
// (the keyboard's own code, disabled, or a function), each cut from its own page picture;
// pointer-over and press show over that, and the selected key is outlined.
class CKeyBtn : public CBitmapBtn {
public:
    // The look states: the key record's kind - 1.
    static constexpr int kLookDefault = -1;
    static constexpr int kLookDisabled = 0;
    static constexpr int kLookFunction = 1;

    // The face of a key that carries a function; the disabled face shows a disabled key.
    void SetFunctionFace(platform::Bitmap face) { function_face_ = std::move(face); }
    void SetLook(int look);
    int Look() const { return look_; }
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }

protected:
    void PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const override;

private:
    platform::Bitmap function_face_;
    int look_ = kLookDefault;
    bool selected_ = false;
};
