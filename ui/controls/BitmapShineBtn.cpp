/*
 * Makes the button blink by swapping its down face with the shine face on each blink timer tick;
 * every other message goes to the base button.
 */
#include "ui/controls/BitmapShineBtn.h"

#include "platform/window/MessageNumbers.h"

#include <utility>

platform::LResult CBitmapShineBtn::window_proc(uint32_t message, platform::WParam wparam,
                                               platform::LParam lparam) {
    if (message == platform::msg::timer && wparam == kBlinkTimer) {
        std::swap(MutableFaces().down, shine_);
        invalidate();
        return 0;
    }
    return CBitmapBtn::window_proc(message, wparam, lparam);
}
