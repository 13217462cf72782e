/*
 * Notifies a control's parent with a command message: the id and code are packed into wparam and
 * the handle into lparam. A parentless control notifies nobody.
 */
#include "platform/window/ControlLook.h"

#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/Window.h"

namespace platform::notify {

void send(Window& control, uint16_t code) {
    if (Window* parent = control.parent()) {
        parent->send(msg::command, pack_wparam(control.id(), code),
                     static_cast<LParam>(control.handle().value));
    }
}

} // namespace platform::notify
