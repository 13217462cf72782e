#pragma once

#include "settings/Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The macro editor's steps: the 80-slot event area, the number of slots in use and the rows the
// step list shows for them. A key or button step with a pause shows two rows (the pause, then
// the step); a movement group (2 or 4 slots) shows one row and never a pause.
class MacroSteps {
public:
    using Area = std::array<MacroEvent, kMacroEventCount>;

    // Row values: the low 16 bits tell the list which picture a row gets, the high 16 bits of a
    // key or button row whether it presses or releases.
    static constexpr uint32_t kMovementRow = 4007;
    static constexpr uint32_t kDelayRow = 4008;
    static constexpr uint32_t kKeyRow = 4009;
    static constexpr uint32_t kMouseButtonRow = 4011;
    static constexpr uint32_t kPressRow = 4014;
    static constexpr uint32_t kReleaseRow = 4015;

    // What a row stands for: the slot its step starts at, whether it is that step's pause, and
    // how many slots the step takes.
    struct Row {
        int event = 0;
        bool delay = false;
        int slots = 1;
    };
    // Where recorded steps go: the slot to insert at, and whether it lies between an event's
    // pause and the event (the new step then takes over that pause).
    struct InsertPoint {
        int position = 0;
        bool between = false;
    };

    void Clear();
    // Takes an area as read from a file: the steps run from slot 0 to the first empty slot.
    void Load(const Area& events);
    const Area& Events() const { return events_; }
    int Count() const { return count_; }
    std::vector<Row> Rows() const;
    int RowCount() const { return static_cast<int>(Rows().size()); }
    // The row of the step starting at slot `event` (its event row, not its pause); -1 if none.
    int RowOfEvent(int event) const;

    // Where new steps go for the selected row (-1: the last row); `before` puts them ahead of
    // the row's step instead of after it.
    InsertPoint InsertPointFor(int selected_row, bool before) const;
    // Inserts steps at the point, moving later steps up; false when they do not fit. The last of
    // the steps is the key or button step that takes over a pause at a `between` point.
    bool Insert(InsertPoint point, std::span<const MacroEvent> steps);
    // Deletes what a row stands for (a pause, a step or a whole movement group); answers the
    // number of rows removed.
    int DeleteRow(int row);
    // Gives the key or button step of an event row without a pause the pause `ms` (limited to
    // 610,000 ms); false when the row is not such a row.
    bool InsertDelay(int row, int64_t ms);
    // Sets a pause row to `value` ms, or one axis of a movement row to `value` pixels (the sign
    // gives the direction, the distance is limited to 32,767). False for other rows.
    bool ApplyValue(int row, bool vertical, int64_t value);

    // The value an in-place editor starts with for the row: a pause in ms, or one axis's signed
    // distance (for an absolute move, the target point's coordinate).
    int32_t RowValue(int row, bool vertical) const;
    uint32_t RowKind(int row) const;
    // The text of a row; key and button rows are named by `name_of` (device code to name).
    std::u16string RowText(int row, const std::function<std::u16string(uint8_t)>& name_of) const;
    bool IsAbsoluteRow(int row) const;

    // Recorded slots that count toward the limits (a slot with code 0xFF does not).
    int RecordedSteps() const;
    // More presses than releases of the code among the steps.
    bool IsHeld(uint8_t code) const;

private:
    std::span<const MacroEvent> From(int slot) const;
    void Remove(int position, int slots);

    Area events_{};
    int count_ = 0;
};
