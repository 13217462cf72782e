#pragma once

#include "platform/window/Message.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class MessageQueue;
class Window;

// Every living window of the process by handle, with what other threads may read about it
// (its queue, parent and title). A handle leaves the registry when its window is destroyed, so
// a stale handle finds nothing.
class WindowRegistry {
public:
    struct Info {
        WindowHandle handle;
        WindowHandle parent;
        std::u16string title;
    };

    static WindowRegistry& instance();

    WindowHandle add(Window& window, std::shared_ptr<MessageQueue> queue, WindowHandle parent,
                     std::u16string_view title);
    void remove(WindowHandle handle);
    void set_title(WindowHandle handle, std::u16string_view title);

    bool exists(WindowHandle handle) const;
    // The queue of the window's thread; nullptr when the window is gone.
    std::shared_ptr<MessageQueue> queue_of(WindowHandle handle) const;
    // The window object when it lives on the calling thread; nullptr otherwise. Only the
    // owning thread may touch a window object.
    Window* find_on_this_thread(WindowHandle handle) const;
    // All windows in the order of their creation.
    std::vector<Info> snapshot() const;

private:
    struct Record {
        Window* window = nullptr;
        std::shared_ptr<MessageQueue> queue;
        Info info;
    };

    mutable std::mutex mutex_;
    std::unordered_map<WindowHandle, Record> records_;
    uint64_t last_handle_ = 0;
};

} // namespace platform
