/*
 * Holds a macro as a fixed array of event slots, with count_ of them in use, and presents it to
 * the editor as rows. A non-movement event with a nonzero pause shows a pause row and then its own
 * row; a movement group spanning several slots shows as one row. Every row-based call rebuilds
 * Rows, so row numbers stay valid only until the next change. Insert and Remove keep the events
 * packed at the front, and a pause is stored in its event rather than in a separate slot.
 */
#include "plugin/macros/MacroSteps.h"

#include "platform/base/Format.h"
#include "settings/MacroEvents.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kAbsoluteSlots = 4;
constexpr uint8_t kNotCounted = 0xFF;

bool IsMouseButton(uint8_t code) {
    return code >= settings::kMouseLeft && code <= settings::kMouseMiddle;
}

uint8_t AxisCode(bool vertical, bool negative) {
    if (vertical) {
        return negative ? settings::kMoveUp : settings::kMoveDown;
    }
    return negative ? settings::kMoveLeft : settings::kMoveRight;
}

} // namespace

void MacroSteps::Clear() {
    events_ = {};
    count_ = 0;
}

// Copies events up to the first empty one, which ends a macro.
void MacroSteps::Load(const Area& events) {
    Clear();
    for (const MacroEvent& event : events) {
        if (settings::IsEmpty(event)) {
            break;
        }
        events_[count_++] = event;
    }
}

std::span<const MacroEvent> MacroSteps::From(int slot) const {
    return std::span<const MacroEvent>(events_).subspan(slot, count_ - slot);
}

std::vector<MacroSteps::Row> MacroSteps::Rows() const {
    std::vector<Row> rows;
    // Example: a key press with pause 40, its release with pause 0, then a four-slot absolute move
    // give the rows {0, pause}, {0}, {1} and {2, 4 slots}.
    for (int slot = 0; slot < count_;) {
        const MacroEvent& event = events_[slot];
        if (settings::IsMovement(event)) {
            // At least one slot, so an unreadable group still moves the scan forward.
            const int slots = std::max(settings::ReadMovementGroup(From(slot)).slots, 1);
            rows.push_back({slot, false, slots});
            slot += slots;
            continue;
        }
        if (settings::FifteenBits(event) != 0) {
            rows.push_back({slot, true, 1});
        }
        rows.push_back({slot, false, 1});
        ++slot;
    }
    return rows;
}

int MacroSteps::RowOfEvent(int event) const {
    const auto rows = Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        // Answers the event's own row, never its pause row, and -1 if the event starts no row.
        if (rows[row].event == event && !rows[row].delay) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

MacroSteps::InsertPoint MacroSteps::InsertPointFor(int selected_row, bool before) const {
    const auto rows = Rows();
    // An empty list appends at the end; an invalid selection behaves like the last row.
    if (rows.empty()) {
        return {count_, false};
    }
    const bool valid = selected_row >= 0 && selected_row < static_cast<int>(rows.size());
    const Row row = rows[valid ? selected_row : rows.size() - 1];
    if (before) {
        // Ahead of a pause row means ahead of its whole step; ahead of a key or button row
        // means between the event's pause and the event. A movement group has no pause: ahead
        // of it means ahead of the whole group.
        const bool movement = settings::IsMovement(events_[row.event]);
        return {row.event, !row.delay && !movement};
    }
    // After a pause row the steps go between that pause and its event; after an event row,
    // past the whole step (a movement group is never split).
    return row.delay ? InsertPoint{row.event, true} : InsertPoint{row.event + row.slots, false};
}

bool MacroSteps::Insert(InsertPoint point, std::span<const MacroEvent> steps) {
    const int added = static_cast<int>(steps.size());
    // Refuses an empty insert, a position outside 0 to count_, or one that would overflow
    // kMacroEventCount slots, and in each case leaves the list unchanged.
    if (added == 0 || count_ + added > static_cast<int>(kMacroEventCount) || point.position < 0 ||
        point.position > count_) {
        return false;
    }
    // Shifts the tail right by the number of new slots, copying back to front so that no slot is
    // overwritten before it moves.
    std::copy_backward(events_.begin() + point.position, events_.begin() + count_,
                       events_.begin() + count_ + added);
    std::ranges::copy(steps, events_.begin() + point.position);
    count_ += added;
    const int moved = point.position + added;
    if (point.between && moved < count_ && !settings::IsMovement(events_[moved])) {
        // The new step takes the pause that stood before the existing event, which gets the
        // new step's pause instead.
        MacroEvent& fresh = events_[moved - 1];
        MacroEvent& existing = events_[moved];
        // Example: the existing pause is 50 and the new step's pause is 20. The new step gets 50
        // and the existing event gets 20, so the pause row stays above the new step.
        const uint16_t pause = settings::FifteenBits(existing);
        settings::SetFifteenBits(existing, settings::FifteenBits(fresh));
        settings::SetFifteenBits(fresh, pause);
    }
    return true;
}

// Shifts the tail left and resets the freed slots at the end; callers pass a range taken from
// Rows.
void MacroSteps::Remove(int position, int slots) {
    std::copy(events_.begin() + position + slots, events_.begin() + count_,
              events_.begin() + position);
    std::fill(events_.begin() + count_ - slots, events_.begin() + count_, MacroEvent{});
    count_ -= slots;
}

// Answers how many rows disappeared. Clearing a pause removes one row. Deleting an event that had
// a pause removes its pause row too, giving 2. An invalid row gives 0.
int MacroSteps::DeleteRow(int row) {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return 0;
    }
    const Row target = rows[row];
    if (target.delay) {
        settings::SetFifteenBits(events_[target.event], 0);
        return 1;
    }
    const bool had_pause = !settings::IsMovement(events_[target.event]) &&
                           settings::FifteenBits(events_[target.event]) != 0;
    Remove(target.event, target.slots);
    return had_pause ? 2 : 1;
}

// Only an event row without a pause can get one; movement groups never carry a pause.
bool MacroSteps::InsertDelay(int row, int64_t ms) {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].delay) {
        return false;
    }
    MacroEvent& event = events_[rows[row].event];
    if (settings::IsMovement(event) || settings::FifteenBits(event) != 0) {
        return false;
    }
    settings::SetDelayMs(event, ms);
    return true;
}

bool MacroSteps::ApplyValue(int row, bool vertical, int64_t value) {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return false;
    }
    const Row target = rows[row];
    if (target.delay) {
        settings::SetDelayMs(events_[target.event], value);
        return true;
    }
    if (!settings::IsMovement(events_[target.event])) {
        return false;
    }
    // An absolute group keeps its editable offsets in its last two slots and a relative group in
    // its first two; vertical picks the second of the pair. The sign gives the direction and the
    // size is clamped: -30 vertical on a relative group at slot 5 writes slot 6 as a move of 30
    // up.
    const int first = target.slots == kAbsoluteSlots ? 2 : 0;
    MacroEvent& slot = events_[target.event + first + (vertical ? 1 : 0)];
    const int64_t distance = std::min<int64_t>(std::llabs(value), settings::kMaxFifteenBits);
    slot = settings::MoveEvent(static_cast<uint16_t>(distance), AxisCode(vertical, value < 0));
    return true;
}

int32_t MacroSteps::RowValue(int row, bool vertical) const {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return 0;
    }
    const Row target = rows[row];
    const MacroEvent& event = events_[target.event];
    // Pause rows and key rows both answer the event's pause.
    if (target.delay || !settings::IsMovement(event)) {
        return settings::DelayMs(event);
    }
    const auto group = settings::ReadMovementGroup(From(target.event));
    return vertical ? group.y : group.x;
}

bool MacroSteps::IsAbsoluteRow(int row) const {
    const auto rows = Rows();
    return row >= 0 && row < static_cast<int>(rows.size()) && !rows[row].delay &&
           settings::IsMovement(events_[rows[row].event]) && rows[row].slots == kAbsoluteSlots;
}

uint32_t MacroSteps::RowKind(int row) const {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return 0;
    }
    const MacroEvent& event = events_[rows[row].event];
    if (rows[row].delay) {
        return kDelayRow;
    }
    if (settings::IsMovement(event)) {
        return kMovementRow;
    }
    const uint32_t kind = IsMouseButton(event.b2) ? kMouseButtonRow : kKeyRow;
    // The low 16 bits name the row's picture; key and button rows also carry a press or release
    // mark in the high 16 bits.
    return kind | ((settings::IsPress(event) ? kPressRow : kReleaseRow) << 16);
}

std::u16string MacroSteps::RowText(int row,
                                   const std::function<std::u16string(uint8_t)>& name_of) const {
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return {};
    }
    const Row target = rows[row];
    const MacroEvent& event = events_[target.event];
    if (target.delay) {
        return platform::format(u"Delay time %d%s ", settings::DelayMs(event), u"  MS");
    }
    if (!settings::IsMovement(event)) {
        return name_of(event.b2);
    }
    const auto group = settings::ReadMovementGroup(From(target.event));
    return platform::format(u"%s X:%d  Y:%d", group.absolute ? u"Absolute" : u"Relative", group.x,
                            group.y);
}

int MacroSteps::RecordedSteps() const {
    // Counts the slots whose second byte is not kNotCounted; the recorder's limits compare against
    // this count.
    return static_cast<int>(std::count_if(events_.begin(), events_.begin() + count_,
                                          [](const MacroEvent& e) { return e.b2 != kNotCounted; }));
}

bool MacroSteps::IsHeld(uint8_t code) const {
    // Adds one for each press of code and subtracts one for each release, so a positive total
    // means a press not yet released.
    int held = 0;
    for (int slot = 0; slot < count_; ++slot) {
        if (events_[slot].b2 == code && !settings::IsMovement(events_[slot])) {
            held += settings::IsPress(events_[slot]) ? 1 : -1;
        }
    }
    return held > 0;
}
