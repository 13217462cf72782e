#include "platform/desktop/X11Connection.h"

#include "platform/system/X11Session.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace platform::desktop {
std::unique_ptr<X11Connection> X11Connection::open(const char* display_name) {
    Display* display = XOpenDisplay(display_name);
    if (!display) {
        return nullptr;
    }
    x11::install_quiet_error_handler();
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(Display* display) : display_(display) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        wake_[0] = wake_[1] = -1;
    }
    fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
    x11::survive_connection_loss(display_, &lost_);
    thread_ = std::thread([this] { loop(); });
}

X11Connection::~X11Connection() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    run([](Display*) {});
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
}

void X11Connection::run(std::function<void(Display*)> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    const char byte = 0;
    [[maybe_unused]] const auto written = write(wake_[1], &byte, 1);
}

void X11Connection::set_event_handler(EventHandler handler) {
    call([&](Display*) { handler_ = std::move(handler); });
}

int X11Connection::add_event_handler(EventHandler handler) {
    return call([&](Display*) {
        more_handlers_.emplace_back(++last_handler_id_, std::move(handler));
        return last_handler_id_;
    });
}

void X11Connection::remove_event_handler(int id) {
    call([&](Display*) {
        std::erase_if(more_handlers_, [id](const auto& entry) { return entry.first == id; });
    });
}

bool X11Connection::run_queued_work() {
    for (;;) {
        std::function<void(Display*)> work;
        {
            std::lock_guard lock(mutex_);
            if (work_.empty()) {
                return !stopping_;
            }
            work = std::move(work_.front());
            work_.pop_front();
        }
        work(display_);
    }
}

void X11Connection::handle_events() {
    // XPending also flushes what the work above queued for the server. A broken connection
    // has no events to read.
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (handler_) {
            handler_(display_, event);
        }
        for (const auto& [id, handler] : more_handlers_) {
            handler(display_, event);
        }
    }
}

void X11Connection::loop() {
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (run_queued_work()) {
        handle_events();
        // Only this thread reads the connection, so nothing can be left unread in Xlib's
        // buffer while the poll sleeps. A broken connection is left alone: only the wake-up
        // pipe is watched from then on.
        if (lost_) {
            fds[0].fd = -1;
        }
        poll(fds, 2, -1);
        char drained[64];
        while (read(wake_[0], drained, sizeof drained) > 0) {
        }
    }
    // Xlib leaves a broken connection locked for the thread that found it broken, so this thread
    // closes it.
    XCloseDisplay(display_);
}

} // namespace platform::desktop
