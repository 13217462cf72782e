#include "platform/display/X11WindowMove.h"

#include "platform/display/X11WindowHints.h"
#include "platform/system/X11Properties.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

// Whether the left mouse button is down now.
bool button_held(Display* display) {
    ::Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int buttons = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y,
                         &window_x, &window_y, &buttons) &&
           (buttons & Button1Mask) != 0;
}

// Whether a crossing event says that another program took the pointer from the window, or that
// a grab of it ended.
bool grab_changed(const XEvent& event) {
    return (event.type == EnterNotify || event.type == LeaveNotify) &&
           (event.xcrossing.mode == NotifyGrab || event.xcrossing.mode == NotifyUngrab);
}

} // namespace

bool focus_went_elsewhere(const XEvent& event) {
    const XFocusChangeEvent& focus = event.xfocus;
    return event.type == FocusOut && focus.mode != NotifyGrab && focus.mode != NotifyUngrab &&
           focus.detail != NotifyInferior && focus.detail != NotifyPointer;
}

void X11WindowMove::begin(Display* display, unsigned long native, Point screen, const Rect& start) {
    end_own(display);
    // The press reaches the window's thread before this runs: a quick click's release may
    // already be done, and a move begun now would follow the pointer with no button held.
    if (!button_held(display)) {
        return;
    }
    if (x11::manager_supports(display, "_NET_WM_MOVERESIZE")) {
        XUngrabPointer(display, CurrentTime);
        x11hints::request_move(display, native, screen);
        asked_ = native;
        return;
    }
    const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(display, native, False, mask, GrabModeAsync, GrabModeAsync, None, None,
                     CurrentTime) == GrabSuccess) {
        own_ = OwnMove{native, screen, start};
    }
}

bool X11WindowMove::follow(Display* display, XEvent& event) {
    if (asked_ != 0 && event.xany.window == asked_) {
        follow_asked(display, event);
    }
    return own_ && event.xany.window == own_->native && follow_own(display, event);
}

void X11WindowMove::forget(unsigned long native) {
    if (own_ && own_->native == native) {
        own_.reset();
    }
    if (asked_ == native) {
        asked_ = 0;
    }
}

// The manager takes the pointer with a grab of its own; a release that still reaches the window
// came before it did, and the move it would start now has no button to end it.
void X11WindowMove::follow_asked(Display* display, const XEvent& event) {
    if (event.type == ButtonRelease) {
        x11hints::cancel_move(display, asked_);
        asked_ = 0;
    } else if (grab_changed(event)) {
        asked_ = 0;
    }
}

bool X11WindowMove::follow_own(Display* display, XEvent& event) {
    switch (event.type) {
    case MotionNotify:
    case ButtonRelease: {
        const bool held = event.type == MotionNotify && (event.xmotion.state & Button1Mask) != 0;
        if (held || event.type == ButtonRelease) {
            const Point pointer{event.xmotion.x_root, event.xmotion.y_root};
            const Rect rect = own_->start.translated(pointer - own_->grab);
            XMoveWindow(display, own_->native, rect.left, rect.top);
        }
        if (!held) {
            end_own(display);
        }
        XFlush(display);
        return true;
    }
    case ButtonPress:
        return true;
    default:
        if (grab_changed(event) || focus_went_elsewhere(event)) {
            end_own(display);
        }
        return false;
    }
}

void X11WindowMove::end_own(Display* display) {
    if (own_) {
        own_.reset();
        XUngrabPointer(display, CurrentTime);
        XFlush(display);
    }
}

} // namespace platform
