#pragma once

#include "tools/skingen/WarningArt.h"

#include <span>

// The English messages drawn into the warning pictures of each program.
namespace skingen {

std::span<const WarningMessage> HubWarnings();
std::span<const WarningMessage> PluginWarnings();

} // namespace skingen
