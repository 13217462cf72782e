/*
 * Implements DeviceWatch with inotify on one folder, reporting names only. open creates a
 * non-blocking inotify descriptor that watches creation, moves, deletion and attribute changes.
 * present lists a second folder, and read_events drains and decodes every pending record.
 */
#include "platform/devchannel/FolderWatch.h"

#include "platform/base/Log.h"

#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform::devchannel {

FolderWatch::FolderWatch(std::string watched, std::string listed)
    : watched_(std::move(watched)), listed_(std::move(listed)) {}

FolderWatch::~FolderWatch() {
    close();
}

bool FolderWatch::open() {
    close();
    fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB;
    // A failed add_watch closes the descriptor, so fd_ is -1 after any failure and open returns
    // false.
    if (fd_ >= 0 && inotify_add_watch(fd_, watched_.c_str(), mask) < 0) {
        close();
    }
    if (fd_ < 0) {
        log::warning("device channel: cannot watch " + watched_);
    }
    return fd_ >= 0;
}

void FolderWatch::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::vector<DeviceWatch::Event> FolderWatch::present() {
    std::vector<Event> entries;
    std::error_code error;
    // The error_code overload keeps a missing or unreadable folder from throwing; it then yields
    // no entries.
    for (const auto& entry : std::filesystem::directory_iterator(listed_, error)) {
        entries.push_back({Change::appeared, entry.path().filename().string(), {}, {}});
    }
    return entries;
}

std::vector<DeviceWatch::Event> FolderWatch::read_events() {
    std::vector<Event> events;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // Reads until the non-blocking descriptor has nothing left (EAGAIN gives -1), so one call
        // returns everything queued.
        const ssize_t got = fd_ >= 0 ? read(fd_, buffer, sizeof buffer) : -1;
        if (got <= 0) {
            return events;
        }
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            // The offset has already moved past this record; records without a name, or extending
            // past the bytes read, are skipped. Names are NUL-padded up to len, hence strnlen
            // below.
            if (event.len == 0 || at > got) {
                continue;
            }
            // A move out of the folder counts as disappearance; anything else, such as a
            // permission change, becomes attributes.
            const Change change = (event.mask & (IN_CREATE | IN_MOVED_TO))     ? Change::appeared
                                  : (event.mask & (IN_DELETE | IN_MOVED_FROM)) ? Change::disappeared
                                                                               : Change::attributes;
            events.push_back({change, std::string(name, strnlen(name, event.len)), {}, {}});
        }
    }
}

} // namespace platform::devchannel
