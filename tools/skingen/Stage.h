#pragma once

#include <string_view>

// Writes the description files and pictures that lie beside each program. Folders are created as
// needed; files already there are replaced. False when anything could not be written.
namespace skingen {

// "FrameSkins.xml", "FrameButtons.xml", "Strings.xml", "FrameSkins/Warn/" and the window's
// outline and surface in "skins/" of the hub.
bool WriteHubSkins(std::u16string_view folder);
// "Skins.xml", "Buttons.xml", "Strings.xml" and the pictures under "Skins/" of the plug-in.
bool WritePluginSkins(std::u16string_view folder);

// "Strings.xml" and the pictures under "Tray/" of the programs folder, where the agent and the
// tray program lie.
bool WriteProgramFiles(std::u16string_view folder);

} // namespace skingen
