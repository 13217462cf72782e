/*
 * Accepts drags whose text is a decimal identifier within the inclusive range [minimum, maximum]
 * and reports them through optional handlers. drag_enter and drag_over test the text and remember
 * in accepted_ whether the last test passed. drag_leave therefore calls leave only for a drag that
 * was taken, and drop clears the flag and reports the value.
 */
#include "ui/skin/RangeDropTarget.h"

#include "platform/base/Text.h"

#include <utility>

RangeDropTarget::RangeDropTarget(int32_t minimum, int32_t maximum, Handlers handlers)
    : minimum_(minimum), maximum_(maximum), handlers_(std::move(handlers)) {}

std::optional<int32_t> RangeDropTarget::DraggedIdentifier(const std::u16string& text) {
    const std::u16string_view digits = platform::trim_blanks(text);
    // After trimming blanks, only digits and minus signs may remain, so "12a" or blank text gives
    // nothing; leading_int then reads the number.
    if (digits.empty() || digits.find_first_not_of(u"-0123456789") != std::u16string_view::npos) {
        return std::nullopt;
    }
    return platform::leading_int(digits);
}

std::optional<int32_t> RangeDropTarget::InRange(const std::u16string& text) const {
    const auto value = DraggedIdentifier(text);
    // Both bounds are inclusive: with a range of 1 to 10, "10" is taken and "11" is refused.
    if (value && *value >= minimum_ && *value <= maximum_) {
        return value;
    }
    return std::nullopt;
}

bool RangeDropTarget::drag_enter(const std::u16string& text, platform::Point point) {
    return drag_over(text, point);
}

bool RangeDropTarget::drag_over(const std::u16string& text, platform::Point) {
    const auto value = InRange(text);
    accepted_ = value.has_value();
    if (accepted_ && handlers_.over) {
        handlers_.over(*value);
    }
    return accepted_;
}

void RangeDropTarget::drag_leave() {
    // The exchange clears the flag in every case, so a repeated leave reports nothing.
    if (std::exchange(accepted_, false) && handlers_.leave) {
        handlers_.leave();
    }
}

bool RangeDropTarget::drop(const std::u16string& text, platform::Point) {
    // The drag ends here, so a later drag_leave cannot report a leave for it.
    accepted_ = false;
    const auto value = InRange(text);
    if (value && handlers_.drop) {
        handlers_.drop(*value);
    }
    return value.has_value();
}
