/*
 * Holds the process's one display sink in an atomic pointer and wraps its optional services.
 * Without a sink, icon and minimise requests do nothing and the work area falls back to
 * kDefaultWorkArea.
 */
#include "platform/window/DisplaySink.h"

#include "platform/window/Input.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<DisplaySink*> g_sink{nullptr};

} // namespace

DisplaySink* display_sink() {
    return g_sink.load();
}

void set_display_sink(DisplaySink* sink) {
    g_sink.store(sink);
}

void set_window_icon(Window& top_level, const Bitmap& icon) {
    if (DisplaySink* sink = display_sink()) {
        sink->set_icon(top_level, icon);
    }
}

void minimize_window(Window& top_level) {
    if (DisplaySink* sink = display_sink()) {
        sink->minimize(top_level);
    }
}

Rect screen_work_area() {
    DisplaySink* sink = display_sink();
    const std::optional<Rect> area = sink ? sink->work_area() : std::nullopt;
    return area.value_or(kDefaultWorkArea);
}

Point screen_pointer() {
    DisplaySink* sink = display_sink();
    const std::optional<Point> place = sink ? sink->pointer_position() : std::nullopt;
    // input::pointer() is used both when there is no sink and when the sink cannot tell.
    return place.value_or(input::pointer());
}

} // namespace platform
