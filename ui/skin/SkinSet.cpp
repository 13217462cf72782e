/*
 * Cuts a button's four state faces from the dialog's full-size pictures, using one source
 * rectangle for all four faces.
 */
#include "ui/skin/SkinSet.h"

namespace {

platform::Bitmap CutFace(const platform::Bitmap* picture, const platform::Rect& source) {
    if (picture == nullptr || picture->is_empty() || source.is_empty()) {
        return {};
    }
    return picture->cropped(source);
}

} // namespace

ButtonFaces CutFaces(const SkinSet& skins, const platform::Rect& rect) {
    // With relative, a button at (40, 10) sized 80 by 20 is cut from (0, 0, 80, 20); the offset
    // then moves the source in either case, so an x offset of 5 gives (5, 0, 85, 20).
    platform::Rect source = skins.relative ? platform::Rect::from_size(rect.size()) : rect;
    source = source.translated(skins.x_offset, skins.y_offset);
    return {CutFace(skins.normal, source), CutFace(skins.over, source), CutFace(skins.down, source),
            CutFace(skins.disabled, source)};
}
