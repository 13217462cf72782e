#pragma once

#include "platform/gfx/Bitmap.h"

#include <string_view>

// The profile pictures the editor offers from "Skins/Profie_Image/": simple emblems for the
// common kinds of profile, each on a coloured ground.
namespace skingen {

inline constexpr platform::Size kProfilePictureSize{150, 112};

enum class ProfileEmblem { shooter, racing, strategy, work };
platform::Bitmap DrawProfilePicture(ProfileEmblem emblem);

// Writes every emblem as a PNG file into the folder (created when missing).
bool WriteProfilePictures(std::u16string_view folder);

} // namespace skingen
