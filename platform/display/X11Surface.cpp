/*
 * Puts rectangles of a frame onto an X11 window. put clips the area to the frame, then tries a
 * shared-memory image as large as the whole frame, kept while the frame size stays the same. When
 * shared memory cannot be set up, put sends just the clipped part through a temporary plain image,
 * and once that failure is recorded no later put retries shared memory. release must run on the
 * display before the surface goes: the destructor only unmaps the segment from this process.
 */
#include "platform/display/X11Surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform {
namespace {

Visual* visual_of(Display* display) {
    return DefaultVisual(display, DefaultScreen(display));
}

unsigned depth_of(Display* display) {
    return static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display)));
}

// Copies an area of the frame into image memory laid out with the given row length.
void copy_rows(const Bitmap& frame, const Rect& area, char* data, size_t row_bytes, Point at) {
    // Source rows start at area.top and column area.left; destination row y + at.y starts at
    // column at.x, so the destination must hold the area at that offset.
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(Pixel);
    for (int y = 0; y < area.height(); ++y) {
        memcpy(data + row_bytes * (at.y + y) + static_cast<size_t>(at.x) * sizeof(Pixel),
               frame.row(area.top + y) + area.left, bytes);
    }
}

void put_plain(Display* display, unsigned long window, const Bitmap& frame, const Rect& area) {
    const size_t row_bytes = static_cast<size_t>(area.width()) * sizeof(Pixel);
    // A tightly packed buffer of the area alone, so rows are copied to {0, 0} and the image is
    // drawn at area.left, area.top on the window.
    auto* data = static_cast<char*>(malloc(row_bytes * area.height()));
    if (!data) {
        return;
    }
    copy_rows(frame, area, data, row_bytes, {0, 0});
    XImage* image = XCreateImage(display, visual_of(display), depth_of(display), ZPixmap, 0, data,
                                 static_cast<unsigned>(area.width()),
                                 static_cast<unsigned>(area.height()), 32, 0);
    if (!image) {
        free(data);
        return;
    }
    XPutImage(display, window, DefaultGC(display, DefaultScreen(display)), image, 0, 0, area.left,
              area.top, static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()));
    XDestroyImage(image); // frees data
}

// Shared memory only works with a server on this machine.
bool is_local(Display* display) {
    const char* name = DisplayString(display);
    // Names like ":0" or "unix:0" count as local; a name with a host before the colon does not.
    return name && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
}

// Makes a private segment of the size and attaches it to the server.
bool attach(Display* display, XShmSegmentInfo& info, size_t bytes) {
    // Mode 0600 keeps the segment to this user.
    info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info.shmid < 0) {
        return false;
    }
    void* address = shmat(info.shmid, nullptr, 0);
    // Marked for removal now, the segment goes away with its last user even after a crash.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        return false;
    }
    info.shmaddr = static_cast<char*>(address);
    info.readOnly = False;
    if (!XShmAttach(display, &info)) {
        shmdt(address);
        info.shmaddr = nullptr;
        return false;
    }
    // Waits until the server has handled the attach before the segment is drawn from.
    XSync(display, False);
    return true;
}

} // namespace

struct X11Surface::Segment {
    XShmSegmentInfo info{};
};

X11Surface::X11Surface() = default;

X11Surface::~X11Surface() {
    // The owner releases the image with its display; what may be left is our own mapping.
    if (segment_ && segment_->info.shmaddr) {
        shmdt(segment_->info.shmaddr);
    }
}

void X11Surface::release(Display* display) {
    if (!image_) {
        return;
    }
    // Detaches on the server and syncs first, so the server has stopped using the segment before
    // this process unmaps it.
    XShmDetach(display, &segment_->info);
    XSync(display, False);
    // The data is shared memory and not malloc'ed, so it is unhooked before XDestroyImage would
    // free it.
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(segment_->info.shmaddr);
    image_ = nullptr;
    segment_.reset();
}

bool X11Surface::prepare_shared(Display* display, Size size) {
    // A frame of the same size reuses the image; any other size releases it and builds a new one.
    if (image_ && size_ == size) {
        return true;
    }
    release(display);
    // shared_failed_ stays set, so after one failure no segment is tried again.
    if (shared_failed_ || !is_local(display) || !XShmQueryExtension(display)) {
        shared_failed_ = true;
        return false;
    }
    segment_ = std::make_unique<Segment>();
    XShmSegmentInfo& info = segment_->info;
    image_ =
        XShmCreateImage(display, visual_of(display), depth_of(display), ZPixmap, nullptr, &info,
                        static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    if (image_ &&
        attach(display, info, static_cast<size_t>(image_->bytes_per_line) * size.height)) {
        image_->data = info.shmaddr;
        size_ = size;
        return true;
    }
    if (image_) {
        // Unhooked for the same reason as in release: the image must not free memory it did not
        // allocate.
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }
    segment_.reset();
    shared_failed_ = true;
    return false;
}

void X11Surface::put(Display* display, unsigned long window, const Bitmap& frame,
                     const Rect& area) {
    const Rect part = area.intersected(frame.bounds());
    if (part.is_empty()) {
        return;
    }
    if (!prepare_shared(display, frame.size())) {
        put_plain(display, window, frame, part);
        return;
    }
    // The image covers the whole frame, so the part keeps its place: a part from (10,20) to
    // (30,40) fills 20 rows of 20 pixels starting at image row 20, column 10.
    copy_rows(frame, part, image_->data, static_cast<size_t>(image_->bytes_per_line),
              part.top_left());
    XShmPutImage(display, window, DefaultGC(display, DefaultScreen(display)), image_, part.left,
                 part.top, part.left, part.top, static_cast<unsigned>(part.width()),
                 static_cast<unsigned>(part.height()), False);
    // The server reads the segment later; waiting keeps the next frame from tearing this one.
    XSync(display, False);
}

} // namespace platform
