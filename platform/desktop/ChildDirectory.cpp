/*
 * Gives each distinct child title a slot number from 1 upward, in the order titles are first seen,
 * and renders the titles present now as "slot<TAB>title" UTF-8 lines. slots_ maps a title to its
 * slot and titles_ maps back; slot_for grows both together. find_in reads such text back through
 * parse_line and needs no object, so a program holding only the published text can resolve a
 * title.
 */
#include "platform/desktop/ChildDirectory.h"

#include "platform/base/Text.h"
#include "platform/desktop/TextLines.h"

#include <charconv>

namespace platform::desktop {
namespace {

constexpr size_t kMaxSlots = 0xFFFF;

// Reads one "slot<TAB>title" line; nothing when it is malformed.
std::optional<std::pair<uint16_t, std::string_view>> parse_line(std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, value);
    // The slot field must be all decimal digits up to the tab and within 1..65535: "0\tA",
    // "12x\tA" and "70000\tA" are rejected, and from_chars also refuses a sign or leading blanks.
    if (error != std::errc{} || end != line.data() + tab || value == 0 || value > kMaxSlots) {
        return std::nullopt;
    }
    return std::pair{static_cast<uint16_t>(value), line.substr(tab + 1)};
}

} // namespace

std::optional<uint16_t> ChildDirectory::slot_for(std::u16string_view title) {
    const std::u16string key(title);
    if (const auto found = slots_.find(key); found != slots_.end()) {
        return found->second;
    }
    if (titles_.size() >= kMaxSlots) {
        return std::nullopt;
    }
    titles_.push_back(key);
    // Taken after the push, so the first title gets 1 and every slot equals its index in titles_
    // plus one.
    const auto slot = static_cast<uint16_t>(titles_.size());
    slots_.emplace(key, slot);
    return slot;
}

std::optional<std::u16string> ChildDirectory::title_of(uint16_t slot) const {
    if (slot == 0 || slot > titles_.size()) {
        return std::nullopt;
    }
    return titles_[slot - 1];
}

std::string ChildDirectory::publish(const std::vector<std::u16string>& present_titles) {
    std::string text;
    for (const auto& title : present_titles) {
        // A title holding a line break could not be read back; such a child stays unlisted.
        if (title.empty() || title.find_first_of(u"\n\t") != std::u16string::npos) {
            continue;
        }
        if (const auto slot = slot_for(title)) {
            // A title that gets no slot because all were given is left out of the text.
            text += std::to_string(*slot) + '\t' + utf16_to_utf8(title) + '\n';
        }
    }
    return text;
}

std::optional<uint16_t> ChildDirectory::find_in(std::string_view published,
                                                std::u16string_view title) {
    const std::string wanted = utf16_to_utf8(title);
    for (const std::string_view text : complete_lines(published)) {
        const auto line = parse_line(text);
        // The comparison folds only ASCII case, on the UTF-8 bytes; the first matching line wins.
        if (line && equals_no_case(line->second, wanted)) {
            return line->first;
        }
    }
    return std::nullopt;
}

} // namespace platform::desktop
