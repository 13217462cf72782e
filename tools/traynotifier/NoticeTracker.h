#pragma once

#include <cstdint>
#include <optional>

namespace traynotifier {

// Decides which changes the tray program announces. It hears of a mode change twice at most:
// from a sync request (which may come before the agent has written the files) and from the
// main configuration file (the only sign of a change when the agent broadcasts nothing, as with
// sync mode off). Each change is announced once.
class NoticeTracker {
public:
    NoticeTracker(int file_mode, bool plugged)
        : file_mode_(file_mode), announced_mode_(file_mode), plugged_(plugged) {}

    // A request to switch to mode: the mode to announce, nothing for a mode outside 0 … 2.
    std::optional<int> on_mode_request(int64_t mode);
    // The mode the configuration file names now: the mode to announce when the file changed to
    // a mode not announced already.
    std::optional<int> on_file_mode(int mode);
    // The plug state after the agent's device notice: true when it changed.
    bool on_plug(bool plugged);

private:
    int file_mode_;
    int announced_mode_;
    bool plugged_;
};

} // namespace traynotifier
