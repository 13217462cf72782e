#pragma once

#include <cstdint>
#include <span>

// The wait dialog's animation "GIF2", built into the library from the picture the skin generator
// draws, so the dialog needs no file beside the library.
std::span<const uint8_t> Gif2Resource();
