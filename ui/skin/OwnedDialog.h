#pragma once

#include "platform/window/Geometry.h"

namespace platform {
class Window;
}

// What every skinned pop-up does with its owner: it opens centred over the owner's top-level
// window (or the work area when the owner is not shown), and runs modally with the owner
// disabled, which is enabled and activated again afterwards.

void CenterOverOwner(platform::Window& dialog, platform::Window* owner,
                     const platform::Rect& work_area);
// Shows the dialog and runs its modal loop; answers the loop's result.
int RunOwnedModal(platform::Window& dialog, platform::Window* owner);
