#pragma once

#include <algorithm>

// The row arithmetic lists share: which row is at the top, and where the selection goes when
// rows come and go. -1 means no row.
namespace platform::rows {

// The top row within 0 .. count - visible.
constexpr int clamp_top(int top, int count, int visible) {
    return std::clamp(top, 0, std::max(0, count - visible));
}
// The top row that shows `row` (unchanged when it is shown already or is -1).
constexpr int top_showing(int top, int row, int visible) {
    if (row >= 0 && row < top) {
        return row;
    }
    if (row >= top + visible) {
        return row - visible + 1;
    }
    return top;
}
constexpr int selection_after_insert(int selection, int inserted) {
    return selection >= inserted ? selection + 1 : selection;
}
constexpr int selection_after_remove(int selection, int removed) {
    return selection == removed ? -1 : selection > removed ? selection - 1 : selection;
}

} // namespace platform::rows
