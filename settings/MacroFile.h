#pragma once

#include "settings/Records.h"

#include <string>
#include <string_view>

// Macro files: section [Setting] of a "<name>.macro" file holding the playback value, the icon
// path and the 240-byte event area.
namespace settings {

// Writes "MacroFilePath", "MacroIconPath", "Count" (the non-empty slots of the area),
// "ReaptTimes" and "MacroSetting_0" in one rewrite. Never deletes a file or a key.
bool WriteMacroFile(const MacroRecord& record, std::u16string_view path);
// Reads the playback value, the icon path (cut to 259 characters) and the event area (all zero
// when missing or damaged); filePath stays as the caller set it. Returns the number of steps to
// use: the smaller of "Count" and the non-empty slots, never below 0.
int ReadMacroFile(std::u16string_view path, MacroRecord& record);

struct MacroIconInfo {
    std::u16string iconPath; // "MacroIconPath"
    std::u16string iconName; // "MacroIconName"
};
MacroIconInfo ReadMacroIconInfo(std::u16string_view path);

} // namespace settings
