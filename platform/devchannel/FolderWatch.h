#pragma once

#include <string>
#include <vector>

// Watches one folder for entries that appear, disappear or change their attributes (inotify).
namespace platform::devchannel {

class FolderWatch {
public:
    enum class Change { appeared, disappeared, attributes };
    struct Event {
        Change change;
        std::string name;
    };

    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool open(const std::string& folder);
    void close();
    // The descriptor that turns readable when events wait.
    int fd() const { return fd_; }
    // The events that have arrived, in order (never blocks).
    std::vector<Event> read_events();

private:
    int fd_ = -1;
};

} // namespace platform::devchannel
