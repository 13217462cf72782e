#pragma once

#include "platform/gfx/Bitmap.h"

#include <string>

// Screenshots are compared with reviewed references. Each screenshot is saved as PNG under the
// build folder (HALVRA_SCREENSHOT_OUT) for looking at; the reference is the size and a hash of
// the pixels of the picture that was reviewed, kept as text in HALVRA_SCREENSHOT_REFERENCES.
// After reviewing a changed picture, run the test with HALVRA_UPDATE_SCREENSHOTS=1 to record it.
// Answers an empty text when the screenshot matches, else what differs.
std::string CompareWithReference(const std::string& name, const platform::Bitmap& screenshot);
