#pragma once

namespace platform {
class Window;
}

// Runs one of the library's modal dialogs over its owner's window, kept inside the screen's work
// area: the function panel that holds the library sits beside the settings page, often near the
// screen's edge, and a dialog centred over it alone would hang off the screen.
int RunOnScreen(platform::Window& dialog, platform::Window* owner);
