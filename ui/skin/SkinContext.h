#pragma once

#include "ui/skin/WarningLayout.h"

#include <cstdint>
#include <string>

class CXmlDocument;

// What differs between the modules that use skinned buttons: the built-in caption face, where a
// button finds the strings file when it is not loaded yet, and the default button description
// document. Each module fills its own once at start (the hub again whenever its base folder
// changes); windows reach it through their module (UiModule).
struct SkinContext {
    std::u16string default_face;
    std::u16string strings_folder;
    CXmlDocument* buttons = nullptr;
    // The files the warning dialog reads in this program.
    WarningFiles warnings;
};

// The first parameter of the command a toggle button sends when it flips.
inline constexpr uint32_t kToggleNotifyCode = 23;
// The high word of the command a right-button press sends.
inline constexpr uint32_t kRightClickNotifyCode = 0xFF;
