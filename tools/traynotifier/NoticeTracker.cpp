/*
 * Turns mode and plug reports into announce-or-not answers from three remembered values: the
 * file's last mode, the last mode announced and the last plug state.
 */
#include "NoticeTracker.h"

#include "suite/Limits.h"

namespace traynotifier {

std::optional<int> NoticeTracker::on_mode_request(int64_t mode) {
    if (!suite::IsValidMode(mode)) {
        return std::nullopt;
    }
    announced_mode_ = static_cast<int>(mode);
    return announced_mode_;
}

std::optional<int> NoticeTracker::on_file_mode(int mode) {
    if (mode == file_mode_) {
        return std::nullopt;
    }
    file_mode_ = mode;
    // After a request for mode 2, a file that now reads 2 stays silent.
    if (mode == announced_mode_) {
        return std::nullopt;
    }
    announced_mode_ = mode;
    return mode;
}

bool NoticeTracker::on_plug(bool plugged) {
    const bool changed = plugged != plugged_;
    plugged_ = plugged;
    return changed;
}

} // namespace traynotifier
