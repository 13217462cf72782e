/*
 * Paints a key button of the keyboard picture. Pointer-over and press faces come from the base
 * button. The normal face follows the look: the function face if one is set, else the disabled
 * face, else the base face. The setters repaint only on a real change, and a selected key gets an
 * outline on top of its face.
 */
#include "plugin/KeyBtn.h"

#include "platform/gfx/Canvas.h"

namespace {

// The selected key's outline: the suite's accent colour (0x00BBGGRR).
constexpr uint32_t kSelectedOutline = 0x00A5FF;
constexpr int kOutlineWidth = 2;

} // namespace

void CKeyBtn::SetLook(int look) {
    if (look_ != look) {
        look_ = look;
        invalidate();
    }
}

void CKeyBtn::SetSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        invalidate();
    }
}

void CKeyBtn::PaintFace(platform::Canvas& canvas, const FaceChoice& choice) const {
    if (choice.face != FaceKind::normal) {
        CBitmapBtn::PaintFace(canvas, choice);
    } else if (look_ == kLookFunction && !function_face_.is_empty()) {
        canvas.copy(function_face_, {0, 0});
    } else if (look_ == kLookDisabled) {
        canvas.copy(FaceOf(Faces(), FaceKind::disabled), {0, 0});
    } else {
        CBitmapBtn::PaintFace(canvas, choice);
    }
    // The outline is drawn last, so it stays visible over every face, including pointer-over and
    // press.
    if (selected_) {
        canvas.frame(platform::Rect::from_size(rect().size()),
                     platform::Color::from_colorref(kSelectedOutline), kOutlineWidth);
    }
}
