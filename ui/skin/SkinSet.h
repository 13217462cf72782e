#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

class CXmlDocument;

// What a dialog hands to the skinned controls it sets up: its four state pictures (each the
// size of the whole dialog), where the controls' layouts come from, and an offset.
struct SkinSet {
    const platform::Bitmap* normal = nullptr;
    const platform::Bitmap* over = nullptr;
    const platform::Bitmap* down = nullptr;
    const platform::Bitmap* disabled = nullptr;
    // The faces are cut at the button's size from (0, 0) of the pictures instead of at its place.
    bool relative = false;
    // The button description document; null means the program's default one (SkinContext).
    CXmlDocument* layout = nullptr;
    int x_offset = 0;
    int y_offset = 0;
};

// The faces of a skinned button: copies of the parts of the dialog pictures under the button.
struct ButtonFaces {
    platform::Bitmap normal;
    platform::Bitmap over;
    platform::Bitmap down;
    platform::Bitmap disabled;
};

// Cuts the four faces for a button at `rect` (dialog coordinates, before the skin set's offset).
// A missing or empty picture leaves its face empty.
ButtonFaces CutFaces(const SkinSet& skins, const platform::Rect& rect);
