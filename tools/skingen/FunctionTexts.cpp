#include "tools/skingen/FunctionTexts.h"

namespace skingen {
namespace {

constexpr NamedText kFunctionNames[] = {
    {u"MODE_SWITCH1", u"Mode 1"},
    {u"MODE_SWITCH2", u"Mode 2"},
    {u"MODE_SWITCH3", u"Mode 3"},
    {u"MODE_SWITCH_UP", u"Next mode"},
    {u"MODE_SWITCH_DOWN", u"Previous mode"},
    {u"MODE_SWITCH_CYCLE", u"Cycle modes"},
    {u"MODE_SWITCHEX1", u"All devices to mode 1"},
    {u"MODE_SWITCHEX2", u"All devices to mode 2"},
    {u"MODE_SWITCHEX3", u"All devices to mode 3"},
    {u"INST_MOUSE_MODE_SWITCH1", u"Mouse mode 1 while held"},
    {u"INST_MOUSE_MODE_SWITCH2", u"Mouse mode 2 while held"},
    {u"INST_MOUSE_MODE_SWITCH3", u"Mouse mode 3 while held"},
    {u"INST_KB_MODE_SWITCH1", u"Keyboard mode 1 while held"},
    {u"INST_KB_MODE_SWITCH2", u"Keyboard mode 2 while held"},
    {u"INST_KB_MODE_SWITCH3", u"Keyboard mode 3 while held"},
    {u"INST_KB_MOUSE_MODE_SWITCH1", u"Keyboard and mouse mode 1 while held"},
    {u"INST_KB_MOUSE_MODE_SWITCH2", u"Keyboard and mouse mode 2 while held"},
    {u"INST_KB_MOUSE_MODE_SWITCH3", u"Keyboard and mouse mode 3 while held"},
    {u"LAUNCH_PROGRAM_FUNC", u"Start a program"},
    {u"MODE_SNIPER1", u"Sniper (precise aim while held)"},
    {u"MODE_DPISWITCH1", u"Mouse DPI level 1"},
    {u"MODE_DPISWITCH2", u"Mouse DPI level 2"},
    {u"MODE_DPISWITCH3", u"Mouse DPI level 3"},
    {u"MODE_DPISWITCH4", u"Mouse DPI level 4"},
    {u"MODE_DPISWITCH5", u"Mouse DPI level 5"},
    {u"MODE_DPISWITCH6", u"Mouse DPI level 6"},
    {u"MODE_DPISWITCH7", u"Mouse DPI level 7"},
    {u"LEFT_CLICK", u"Left click"},
    {u"RIGHT_CLICK", u"Right click"},
    {u"DOUBLE_CLICK", u"Double click"},
    {u"WHEEL_CLICK", u"Wheel click"},
    {u"SCROLL_UP", u"Scroll up"},
    {u"SCROLL_DOWN", u"Scroll down"},
    {u"BACKWRARD", u"Back"},
    {u"FORWARD", u"Forward"},
    {u"PLAY_PAUSE", u"Play / pause"},
    {u"STOP", u"Stop"},
    {u"PREVIOUS_TRACK", u"Previous track"},
    {u"NEXT_TRACK", u"Next track"},
    {u"VOLUMN_UP", u"Volume up"},
    {u"VOLUMN_DOWN", u"Volume down"},
    {u"MUTE", u"Mute"},
    {u"SINGLE_KEY", u"Key or key combination"},
    {u"MACRO", u"Macro"},
};

constexpr NamedText kCategoryNames[] = {
    {u"MODE_SWITCH", u"Mode switch"},
    {u"INSTANT_KB_MODE_SWITCH", u"Instant mode"},
    {u"INSTANT_MOUSE_MODE_SWITCH", u"Instant mouse mode"},
    {u"INSTANT_KB_MOUSE_MODE_SWITCH", u"Instant keyboard and mouse mode"},
    {u"DPI_SWITCH", u"Mouse DPI"},
    {u"SNIPER", u"Sniper"},
    {u"LAUNCH_PROGRAM", u"Start a program"},
    {u"MOUSE_FUNC", u"Mouse functions"},
    {u"MEDIA_FUNC", u"Media keys"},
};

} // namespace

std::span<const NamedText> FunctionNameTexts() {
    return kFunctionNames;
}

std::span<const NamedText> CategoryNameTexts() {
    return kCategoryNames;
}

} // namespace skingen
