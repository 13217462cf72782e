/*
 * Turns a ButtonState into a FaceChoice, a face picture and a caption colour, without touching a
 * window. FaceOf maps the face kind to one of the skin's four pictures, and DrawCaption places the
 * text by the caption's rectangle, margin and alignment in the chosen colour. PaintButton chains
 * these into one picture, as CBitmapBtn::Render does through its overridable hooks.
 */
#include "ui/skin/ButtonPainting.h"

#include "platform/gfx/Canvas.h"

namespace {

FaceChoice ChooseToggleFace(const ButtonState& state) {
    // Disabled wins over checked; hover and press are never looked at for a toggle button.
    if (state.disabled) {
        return {FaceKind::disabled, CaptionColorKind::disabled};
    }
    if (state.checked) {
        return {FaceKind::down, CaptionColorKind::hover};
    }
    return {FaceKind::normal, CaptionColorKind::normal};
}

uint32_t ColorOf(const CaptionStyle& caption, CaptionColorKind kind) {
    switch (kind) {
    case CaptionColorKind::hover:
        return caption.hover_color;
    case CaptionColorKind::disabled:
        return caption.disabled_color;
    case CaptionColorKind::normal:
        break;
    }
    // The normal kind and any value outside the enumeration take the normal colour.
    return caption.normal_color;
}

platform::TextAlign AlignOf(int alignment) {
    if (alignment == kAlignCenter) {
        return platform::TextAlign::center;
    }
    // 1 gives centre, 0 left, and any other value right, e.g. 5.
    return alignment == kAlignLeft ? platform::TextAlign::left : platform::TextAlign::right;
}

platform::Rect CaptionRect(const CaptionStyle& caption, platform::Size size) {
    // With no caption rectangle the whole button is used. A margin of 8 from the left on a
    // 100-wide button leaves 8 to 100.
    platform::Rect rect = caption.rect.value_or(platform::Rect::from_size(size));
    if (caption.margin_from_left) {
        rect.left += caption.margin;
    } else {
        rect.right -= caption.margin;
    }
    return rect;
}

} // namespace

FaceChoice ChooseFace(const ButtonState& state) {
    // A normal button tests checked, pressed, hover and disabled in that order, and the first that
    // holds decides.
    if (state.toggle) {
        return ChooseToggleFace(state);
    }
    if (state.checked) {
        // A checked normal button looks down but keeps the normal caption colour, while a pressed
        // one takes the hover colour.
        return {FaceKind::down, CaptionColorKind::normal};
    }
    if (state.pressed) {
        return {FaceKind::down, CaptionColorKind::hover};
    }
    if (state.hover) {
        return {FaceKind::over, CaptionColorKind::hover};
    }
    if (state.disabled) {
        return {FaceKind::disabled, CaptionColorKind::disabled};
    }
    return {FaceKind::normal, CaptionColorKind::normal};
}

const platform::Bitmap& FaceOf(const ButtonFaces& faces, FaceKind kind) {
    switch (kind) {
    case FaceKind::over:
        return faces.over;
    case FaceKind::down:
        return faces.down;
    case FaceKind::disabled:
        return faces.disabled;
    case FaceKind::normal:
        break;
    }
    return faces.normal;
}

void DrawCaption(platform::Canvas& canvas, const CaptionStyle& caption, const FaceChoice& choice,
                 platform::Size size) {
    // A button without caption text shows only its face.
    if (caption.text.empty()) {
        return;
    }
    canvas.draw_text(caption.text, CaptionRect(caption, size), caption.font,
                     platform::Color::from_colorref(ColorOf(caption, choice.color)),
                     {AlignOf(caption.alignment), true});
}

platform::Bitmap PaintButton(const ButtonFaces& faces, const CaptionStyle& caption,
                             const ButtonState& state, platform::Size size) {
    platform::Bitmap picture(size);
    platform::Canvas canvas(picture);
    const FaceChoice choice = ChooseFace(state);
    canvas.copy(FaceOf(faces, choice.face), {0, 0});
    DrawCaption(canvas, caption, choice, size);
    return picture;
}
