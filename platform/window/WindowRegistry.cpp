/*
 * Keeps one record per living window, behind a single mutex so any thread may look up a handle. A
 * record holds the window's object, its thread's queue and the Info that other threads may read.
 * Entries are added by create and removed by destroy.
 */
#include "platform/window/WindowRegistry.h"

#include "platform/window/MessageQueue.h"

#include <algorithm>

namespace platform {

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

WindowHandle WindowRegistry::add(Window& window, std::shared_ptr<MessageQueue> queue,
                                 WindowHandle parent, std::u16string_view title) {
    std::lock_guard lock(mutex_);
    // Handles come from a counter that is never reset, so 0 is never issued and a handle is never
    // reused. A stale handle therefore cannot reach a newer window.
    const WindowHandle handle{++last_handle_};
    records_[handle] =
        Record{&window, std::move(queue), Info{handle, parent, std::u16string(title)}};
    return handle;
}

void WindowRegistry::remove(WindowHandle handle) {
    std::lock_guard lock(mutex_);
    records_.erase(handle);
}

void WindowRegistry::set_title(WindowHandle handle, std::u16string_view title) {
    std::lock_guard lock(mutex_);
    if (const auto found = records_.find(handle); found != records_.end()) {
        found->second.info.title = title;
    }
}

bool WindowRegistry::exists(WindowHandle handle) const {
    std::lock_guard lock(mutex_);
    return records_.contains(handle);
}

std::shared_ptr<MessageQueue> WindowRegistry::queue_of(WindowHandle handle) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(handle);
    return found == records_.end() ? nullptr : found->second.queue;
}

Window* WindowRegistry::find_on_this_thread(WindowHandle handle) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(handle);
    // A window on another thread is not handed out: its caller must go through queue_of and post
    // instead.
    if (found == records_.end() || !found->second.queue->is_current()) {
        return nullptr;
    }
    return found->second.window;
}

std::vector<WindowRegistry::Info> WindowRegistry::snapshot() const {
    std::vector<Info> windows;
    {
        std::lock_guard lock(mutex_);
        windows.reserve(records_.size());
        for (const auto& [handle, record] : records_) {
            windows.push_back(record.info);
        }
    }
    // unordered_map has no order of its own. Increasing handle values give creation order.
    std::sort(windows.begin(), windows.end(),
              [](const Info& a, const Info& b) { return a.handle.value < b.handle.value; });
    return windows;
}

} // namespace platform
