#pragma once

#include "platform/base/Format.h"
#include "platform/gfx/Geometry.h"

#include <string>
#include <string_view>

// What the skinned windows' art has in common: the state pictures a window is drawn in, with the
// description items and file-name suffixes that name them, and the lines that place buttons.
namespace skingen {

enum class ArtState { normal, over, down, disabled };

struct StatePicture {
    ArtState state;
    std::u16string_view item;
    std::u16string_view suffix;
};
inline constexpr StatePicture kStatePictures[] = {
    {ArtState::normal, u"MAIN_NORMAL", u"normal"},
    {ArtState::over, u"MAIN_OVER", u"over"},
    {ArtState::down, u"MAIN_DOWN", u"down"},
    {ArtState::disabled, u"MAIN_DISABLE", u"disable"}};

// A button's entry in a button description file: where the button named `label` sits.
inline std::u16string ButtonLayout(std::u16string_view label, const platform::Rect& rect) {
    return platform::format(u"%s,%d,%d,%d,%d,,FALSE", label, rect.left, rect.top, rect.width(),
                            rect.height());
}

} // namespace skingen
