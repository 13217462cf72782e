#pragma once

#include "platform/devchannel/DeviceWatch.h"

#include <string>
#include <vector>

// Watches one folder for entries that appear, disappear or change their attributes (inotify);
// the entries present are those of a listed folder (the watched one or another that names the
// same devices). Events carry names only.
namespace platform::devchannel {

class FolderWatch final : public DeviceWatch {
public:
    FolderWatch(std::string watched, std::string listed);
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool open() override;
    void close() override;
    int fd() const override { return fd_; }
    std::vector<Event> present() override;
    std::vector<Event> read_events() override;

private:
    std::string watched_;
    std::string listed_;
    int fd_ = -1;
};

} // namespace platform::devchannel
