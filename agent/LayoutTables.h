#pragma once

#include "settings/FactoryMatrix.h"
#include "settings/Records.h"
#include "ui/strings/KeyLayout.h"

#include <array>
#include <cstdint>
#include <optional>

// Where each physical key sits in the keyboard's key matrix. The key index is the
// keyboard-independent number of a key (0 … 108); the matrix position is 8 × column + row.
namespace agent {

using LayoutTable = std::array<uint8_t, kKeyCount>;

// The matrix position of every key index for a layout. Index slots left at position 0 (other
// than key index 0) are keys this layout does not have.
const LayoutTable& LayoutTableOf(KeyLayout layout);

// The key index whose position in the layout is the given one, searching from index 0.
std::optional<int> KeyIndexAt(KeyLayout layout, uint8_t position);
// The G-key index at the given position.
std::optional<int> GKeyIndexAt(uint8_t position);

} // namespace agent
