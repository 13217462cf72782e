/*
 * Centres the dialog over the owner's top-level window, pulls it back inside the screen's work
 * area, and then runs it modally over that window.
 */
#include "plugin/macros/DialogPlacement.h"

#include "platform/window/DisplaySink.h"
#include "platform/window/Window.h"
#include "ui/skin/OwnedDialog.h"

#include <algorithm>

int RunOnScreen(platform::Window& dialog, platform::Window* owner) {
    platform::Window* top = owner ? owner->top_level() : nullptr;
    const platform::Rect area = platform::screen_work_area();
    CenterOverOwner(dialog, top, area);
    const platform::Rect rect = dialog.rect();
    // The max keeps clamp's bounds ordered for dialogs larger than the area: with an area of
    // 0..800 and a width of 1000 the upper bound is max(0, -200) = 0, so left becomes 0.
    const int left =
        std::clamp(rect.left, area.left, std::max(area.left, area.right - rect.width()));
    const int top_edge =
        std::clamp(rect.top, area.top, std::max(area.top, area.bottom - rect.height()));
    dialog.set_rect(platform::Rect::from_xywh(left, top_edge, rect.width(), rect.height()));
    return RunOwnedModal(dialog, top);
}
