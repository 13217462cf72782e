#include "platform/window/WindowObserver.h"

#include "platform/window/ObserverList.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Observers (the desktop backend among them) may leave during the program's exit, after this
// file's statics would be destroyed; so the list is never destroyed.
struct Observers {
    std::mutex mutex;
    std::vector<WindowObserver*> list;
};
Observers& observers() {
    static Observers& all = *new Observers;
    return all;
}

} // namespace

void add_window_observer(WindowObserver* observer) {
    std::lock_guard lock(observers().mutex);
    observers().list.push_back(observer);
}

void remove_window_observer(WindowObserver* observer) {
    std::lock_guard lock(observers().mutex);
    std::erase(observers().list, observer);
}

void notify_observers(const std::function<void(WindowObserver&)>& notice) {
    std::vector<WindowObserver*> current;
    {
        std::lock_guard lock(observers().mutex);
        current = observers().list;
    }
    for (WindowObserver* observer : current) {
        notice(*observer);
    }
}

} // namespace platform
