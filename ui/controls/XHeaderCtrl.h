#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <string_view>

namespace platform {
class Canvas;
}

// The skinned header of a report list: each column's title over a face picture (stretched to
// the column) or a flat dark face, with a thin separator on the right.
class CXHeaderCtrl {
public:
    void SetFace(platform::Bitmap face) { face_ = std::move(face); }
    void SetFont(platform::Font font) { font_ = std::move(font); }
    void Draw(platform::Canvas& canvas, std::u16string_view title,
              const platform::Rect& rect) const;

private:
    platform::Bitmap face_;
    platform::Font font_{u"Meiryo UI", 14, 500};
};
