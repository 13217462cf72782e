#pragma once

#include <cstdint>

// The macro editor's choices kept in the main configuration file's [Setting] section: "Type"
// (mouse mode), "Delay" (delay mode) and "Type1" (playback mode), each 0 when missing.
struct MacroEditorModes {
    int32_t mouse = 0;
    int32_t delay = 0;
    int32_t playback = 0;
};

MacroEditorModes ReadMacroEditorModes();
// Writes the three values in one rewrite; false when the file could not be written.
bool WriteMacroEditorModes(const MacroEditorModes& modes);
