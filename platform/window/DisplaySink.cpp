#include "platform/window/DisplaySink.h"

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

Rect screen_work_area() {
    DisplaySink* sink = display_sink();
    const std::optional<Rect> area = sink ? sink->work_area() : std::nullopt;
    return area.value_or(kDefaultWorkArea);
}

} // namespace platform
