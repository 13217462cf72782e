#include "platform/window/Painting.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Dispatch.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"

#include <deque>
#include <unordered_map>

namespace platform::painting {
namespace {

struct Surface {
    Bitmap frame;
    Rect dirty;
};

// Windows live on their own thread, and so do their frames.
thread_local std::unordered_map<WindowHandle, Surface> t_surfaces;

Surface& surface_of(const Window& top_level) {
    Surface& surface = t_surfaces[top_level.handle()];
    if (surface.frame.size() != top_level.rect().size()) {
        surface.frame = Bitmap(top_level.rect().size());
        surface.dirty = surface.frame.bounds();
        post_message(top_level.handle(), msg::paint);
    }
    return surface;
}

void paint_self(Window& window, Canvas& canvas) {
    if (const auto color = window.background()) {
        canvas.fill(window.client_rect(), *color);
    }
    window.paint(canvas);
}

// The scratch pictures of shaped windows being painted, one per level of shaped windows inside
// shaped windows, kept for the next paint: a new picture of a page's size costs more to set up
// than painting the page does. A deque, so that a level's picture stays put while deeper levels
// are added.
thread_local std::deque<Bitmap> t_scratch;
thread_local size_t t_shaped_depth = 0;

// The scratch picture of the current level, of the size; its pixels are left as they were.
Bitmap& scratch_of_size(Size size) {
    while (t_scratch.size() <= t_shaped_depth) {
        t_scratch.emplace_back();
    }
    Bitmap& scratch = t_scratch[t_shaped_depth];
    if (scratch.size() != size) {
        scratch = Bitmap::unfilled(size);
    }
    return scratch;
}

// A window with a region paints into a copy of what lies below it; only the pixels of the
// region are copied back.
void paint_shaped(Window& window, Canvas& canvas, const Rect& area) {
    const Rect visible = area.intersected(canvas.clip_rect());
    if (visible.is_empty()) {
        return;
    }
    Bitmap& scratch = scratch_of_size(visible.size());
    struct Level {
        Level() { ++t_shaped_depth; }
        ~Level() { --t_shaped_depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } const level;
    {
        Canvas grab(scratch);
        grab.copy(canvas.target(), visible.translated(canvas.origin()), {0, 0});
        grab.translate(-visible.left, -visible.top);
        paint_self(window, grab);
        for (Window* child : window.children()) {
            if (child->visible()) {
                Canvas::Saved saved(grab);
                grab.translate(child->rect().left, child->rect().top);
                paint_tree(*child, grab,
                           visible.translated(-child->rect().left, -child->rect().top));
            }
        }
    }
    for (const Rect& rect : window.region()->rects()) {
        const Rect part = rect.intersected(visible);
        if (!part.is_empty()) {
            canvas.copy(scratch, part.translated(-visible.left, -visible.top), part.top_left());
        }
    }
}

} // namespace

void paint_tree(Window& window, Canvas& canvas, const Rect& area) {
    Canvas::Saved saved(canvas);
    canvas.clip(window.client_rect());
    canvas.clip(area);
    if (canvas.clip_rect().is_empty()) {
        return;
    }
    if (window.region()) {
        paint_shaped(window, canvas, area.intersected(window.client_rect()));
        return;
    }
    paint_self(window, canvas);
    for (Window* child : window.children()) {
        if (child->visible()) {
            Canvas::Saved child_state(canvas);
            canvas.translate(child->rect().left, child->rect().top);
            paint_tree(*child, canvas, area.translated(-child->rect().left, -child->rect().top));
        }
    }
}

void invalidate(Window& top_level, const Rect& area) {
    Surface& surface = surface_of(top_level);
    const Rect clipped = area.intersected(surface.frame.bounds());
    if (clipped.is_empty()) {
        return;
    }
    const bool was_clean = surface.dirty.is_empty();
    surface.dirty = surface.dirty.united(clipped);
    if (was_clean) {
        post_message(top_level.handle(), msg::paint);
    }
}

void paint_now(Window& top_level) {
    if (!top_level.alive() || !top_level.visible()) {
        return;
    }
    Surface& surface = surface_of(top_level);
    const Rect dirty = surface.dirty;
    if (dirty.is_empty()) {
        return;
    }
    surface.dirty = {};
    Canvas canvas(surface.frame);
    paint_tree(top_level, canvas, dirty);
    if (DisplaySink* sink = display_sink()) {
        sink->present(top_level, surface.frame, dirty);
    }
}

const Bitmap* frame_of(const Window& top_level) {
    const auto found = t_surfaces.find(top_level.handle());
    return found == t_surfaces.end() ? nullptr : &found->second.frame;
}

void forget(const Window& top_level) {
    t_surfaces.erase(top_level.handle());
}

} // namespace platform::painting
