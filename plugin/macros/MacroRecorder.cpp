/*
 * Records hook input into MacroSteps. OnKey and OnMouse filter each message and build the step
 * with its pause, adding any pointer movement before a click. Add then inserts the steps at the
 * point chosen from the selected row and answers the row to select. Start must be called first; it
 * resets the duplicate filters and the pause clock.
 */
#include "plugin/macros/MacroRecorder.h"

#include "settings/MacroEvents.h"

#include <algorithm>

namespace {

constexpr uint32_t kReleaseFlag = 0x80;
// Volume and media keys are left to the desktop.
constexpr uint32_t kFirstMediaKey = 0xAD;
constexpr uint32_t kLastMediaKey = 0xB3;

struct ButtonMessage {
    uint32_t message;
    uint8_t code;
    bool press;
};

constexpr ButtonMessage kButtons[] = {
    {0x201, settings::kMouseLeft, true},   {0x202, settings::kMouseLeft, false},
    {0x204, settings::kMouseRight, true},  {0x205, settings::kMouseRight, false},
    {0x207, settings::kMouseMiddle, true}, {0x208, settings::kMouseMiddle, false},
};

} // namespace

void MacroRecorder::Start() {
    recording_ = true;
    has_last_time_ = false;
    last_key_ = {};
    last_mouse_ = 0;
    last_point_.reset();
    // Only the first insertion of a recording goes before the selection; Add clears this flag, so
    // later steps follow.
    insert_before_ = start_mode == StartMode::before;
    if (start_mode == StartMode::replace) {
        steps_.Clear();
    }
}

int64_t MacroRecorder::PauseMs(uint64_t now_ms) const {
    switch (delay_mode) {
    case DelayMode::none:
        return 0;
    case DelayMode::fixed:
        return fixed_delay_ms;
    case DelayMode::recorded:
        break;
    }
    // Recorded mode uses the time since the last added step: last at 1000 and now 1250 gives 250.
    // The first step of a recording has no pause.
    return has_last_time_ ? static_cast<int64_t>(now_ms - last_time_) : 0;
}

std::optional<int> MacroRecorder::Add(std::span<const MacroEvent> steps, uint64_t now_ms,
                                      int selected_row) {
    const auto point = steps_.InsertPointFor(selected_row, insert_before_);
    if (!steps_.Insert(point, steps)) {
        return std::nullopt;
    }
    insert_before_ = false;
    last_time_ = now_ms;
    has_last_time_ = true;
    // The last inserted slot is the key or button event, so its row is the one to select.
    return steps_.RowOfEvent(point.position + static_cast<int>(steps.size()) - 1);
}

std::optional<int> MacroRecorder::OnKey(uint32_t virtual_key, uint32_t flags, uint8_t code,
                                        uint64_t now_ms, int selected_row) {
    const KeyMessage message{virtual_key, flags};
    const bool press = (flags & kReleaseFlag) == 0;
    // A key without a device code would make an empty slot, which ends the macro on reading.
    if (!recording_ || message == last_key_ || code == 0 ||
        (virtual_key >= kFirstMediaKey && virtual_key <= kLastMediaKey) ||
        steps_.RecordedSteps() >= kKeyLimit || (press && steps_.IsHeld(code))) {
        return std::nullopt;
    }
    const MacroEvent step = settings::KeyEvent(press, PauseMs(now_ms), code);
    const auto row = Add({&step, 1}, now_ms, selected_row);
    // last_key_ changes only when a step was added, so a rejected message does not block the next
    // identical one.
    if (row) {
        last_key_ = message;
    }
    return row;
}

int MacroRecorder::MovementSteps(platform::Point point, MacroEvent* out) const {
    // The first click counts as moved. Absolute mode writes the four-slot group for every moved
    // click. Relative mode needs a previous click and writes the two-slot offset: going from
    // (100,50) to (130,40) gives 30, -10.
    const bool moved = !last_point_ || *last_point_ != point;
    if (mouse_mode == MouseMode::absolute && moved) {
        const auto group = settings::AbsoluteMove(point.x, point.y);
        std::ranges::copy(group.slots, out);
        return 4;
    }
    if (mouse_mode == MouseMode::relative && last_point_ && moved) {
        const auto pair =
            settings::RelativeMove(point.x - last_point_->x, point.y - last_point_->y);
        std::ranges::copy(pair.slots, out);
        return 2;
    }
    return 0;
}

std::optional<int> MacroRecorder::OnMouse(uint32_t message, platform::Point point, uint64_t now_ms,
                                          int selected_row) {
    const auto* button = std::ranges::find(kButtons, message, &ButtonMessage::message);
    // Consecutive identical button messages, such as two left presses in a row, are dropped.
    if (!recording_ || button == std::end(kButtons) || message == last_mouse_ ||
        steps_.RecordedSteps() >= kMouseLimit) {
        return std::nullopt;
    }
    // Room for an absolute group of four slots plus the button step.
    MacroEvent steps[5];
    const int moves = MovementSteps(point, steps);
    steps[moves] = settings::KeyEvent(button->press, PauseMs(now_ms), button->code);
    const auto row = Add({steps, static_cast<size_t>(moves + 1)}, now_ms, selected_row);
    if (row) {
        last_mouse_ = message;
        last_point_ = point;
    }
    return row;
}
