#pragma once

#include "platform/window/Window.h"

namespace platform {

// Shows a made top-level window as a modal dialog of its owner's top-level window (the window
// manager keeps it above the owner): centred over the owner, which is disabled meanwhile,
// activated, and run until end_modal() or its destruction.
// Answers run_modal()'s result; the dialog is hidden again afterwards.
int run_modal_dialog(Window& dialog, Window* owner);

} // namespace platform
