#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

// The titled child windows of one top-level window, as other programs see them. Each distinct
// title gets a slot number for the life of the top-level window; another program addresses the
// child by slot, and the owner resolves the slot to whichever child carries the title at the
// time the message arrives. Slots are never reused for another title, so a stale slot can only
// reach a window with the same title.
class ChildDirectory {
public:
    // The slot of the title, given a new one on first use; nothing once 65535 titles were given.
    std::optional<uint16_t> slot_for(std::u16string_view title);
    // The title a slot was given to.
    std::optional<std::u16string> title_of(uint16_t slot) const;

    // The published text for the titles present now: one "slot<TAB>title" line each (UTF-8).
    std::string publish(const std::vector<std::u16string>& present_titles);
    // The slot of a title in a published text (ASCII case ignored); bad lines are skipped.
    static std::optional<uint16_t> find_in(std::string_view published, std::u16string_view title);

private:
    std::map<std::u16string, uint16_t> slots_;
    std::vector<std::u16string> titles_; // index = slot - 1
};

} // namespace platform::desktop
