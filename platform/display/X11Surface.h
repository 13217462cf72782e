#pragma once

#include "platform/gfx/Bitmap.h"

#include <memory>

using Display = struct _XDisplay;
struct _XImage;

namespace platform {

// Puts parts of a frame on an X11 window, through a shared-memory image when the server offers
// MIT-SHM (and accepts our segment: a remote display does not), else through a plain image.
// Used on the display connection's thread only.
class X11Surface {
public:
    X11Surface();
    ~X11Surface();
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    void put(Display* display, unsigned long window, const Bitmap& frame, const Rect& area);
    // Frees the shared image; needs the display it was made on.
    void release(Display* display);

private:
    bool prepare_shared(Display* display, Size size);

    // The shared segment; the image keeps pointing at it while it lives.
    struct Segment;

    _XImage* image_ = nullptr;
    std::unique_ptr<Segment> segment_;
    Size size_;
    bool shared_failed_ = false;
};

} // namespace platform
