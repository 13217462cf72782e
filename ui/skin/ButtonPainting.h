#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "ui/skin/SkinSet.h"

#include <optional>
#include <string>

namespace platform {
class Canvas;
}

// How a skinned button looks in each of its states, apart from any window: the face and caption
// colour a state chooses, and the off-screen picture of face and caption that the button copies
// to the screen in one go, so it never flickers between face and caption.

struct ButtonState {
    bool toggle = false;
    bool checked = false;
    bool pressed = false;
    bool hover = false;
    bool disabled = false;
};

enum class FaceKind { normal, over, down, disabled };
enum class CaptionColorKind { normal, hover, disabled };

struct FaceChoice {
    FaceKind face = FaceKind::normal;
    CaptionColorKind color = CaptionColorKind::normal;
    friend bool operator==(const FaceChoice&, const FaceChoice&) = default;
};

// A toggle button shows only its checked state: hover and press leave an unchecked one as it is.
FaceChoice ChooseFace(const ButtonState& state);

// Caption alignment values as the dialogs pass them: 1 centre, 0 left, anything else right.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;

struct CaptionStyle {
    std::u16string text;
    platform::Font font{u"", 14, 500};
    int alignment = kAlignCenter;
    int margin = 0;
    // The margin is kept from the left edge when set, else from the right edge.
    bool margin_from_left = true;
    // Where the caption goes instead of the whole button.
    std::optional<platform::Rect> rect;
    uint32_t normal_color = 0xFFFFFF; // 0x00BBGGRR
    uint32_t hover_color = 0xFFFFFF;
    uint32_t disabled_color = 0x808080;
};

const platform::Bitmap& FaceOf(const ButtonFaces& faces, FaceKind kind);

// Draws the caption, when it has text, over what the canvas holds of a button of the size.
void DrawCaption(platform::Canvas& canvas, const CaptionStyle& caption, const FaceChoice& choice,
                 platform::Size size);

// The button as it shows in `state`: the chosen face and, when the caption has text, the caption
// drawn over it in the chosen colour, single line, vertically centred, cut with an ellipsis.
platform::Bitmap PaintButton(const ButtonFaces& faces, const CaptionStyle& caption,
                             const ButtonState& state, platform::Size size);
