#include "platform/window/WindowObserver.h"

#include "platform/window/ObserverList.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::vector<WindowObserver*> g_observers;

} // namespace

void add_window_observer(WindowObserver* observer) {
    std::lock_guard lock(g_mutex);
    g_observers.push_back(observer);
}

void remove_window_observer(WindowObserver* observer) {
    std::lock_guard lock(g_mutex);
    std::erase(g_observers, observer);
}

void notify_observers(const std::function<void(WindowObserver&)>& notice) {
    std::vector<WindowObserver*> observers;
    {
        std::lock_guard lock(g_mutex);
        observers = g_observers;
    }
    for (WindowObserver* observer : observers) {
        notice(*observer);
    }
}

} // namespace platform
