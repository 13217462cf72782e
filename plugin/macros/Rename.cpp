/*
 * Implements the in-place edit field. Open creates it, selects its text and gives it the focus.
 * window_proc filters typed characters through Accepts and turns Enter, Escape and focus loss into
 * Apply or Close. Apply clamps the number in number mode, closes the field and posts kClosed to
 * the parent. Once closed_ is set, every message goes straight to EditField, and nothing resets
 * it, so Apply runs at most once.
 */
#include "plugin/macros/Rename.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>

namespace msg = platform::msg;

namespace {

const platform::Font kFieldFont{u"", 16, 500};
constexpr char16_t kBackspace = 0x08;

// The leading integer of the text (an optional "-", then digits); 0 when there is none.
int64_t LeadingInteger(std::u16string_view text) {
    // A "-" counts only at the front. For example "-42x" reads as -42 and "4-2" as 4, while "" and
    // "-" read as 0.
    const bool negative = !text.empty() && text.front() == u'-';
    int64_t value = 0;
    for (char16_t c : text.substr(negative ? 1 : 0)) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // The cap at 2^40 keeps a long run of digits from overflowing the running value; the
        // caller's clamp to the range comes after.
        value = std::min<int64_t>(value * 10 + (c - u'0'), int64_t{1} << 40);
    }
    return negative ? -value : value;
}

} // namespace

CRename::CRename() = default;

// closed_ is set first so that messages arriving while the window is destroyed pass to EditField
// without running Apply.
CRename::~CRename() {
    closed_ = true;
    destroy();
}

void CRename::SetRange(int64_t minimum, int64_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool CRename::Open(platform::Window& parent, const platform::Rect& rect, std::u16string_view text,
                   size_t max_length) {
    if (!make(&parent, 0, rect)) {
        return false;
    }
    set_font(kFieldFont);
    set_max_length(max_length);
    set_text(text);
    // Selecting the whole text lets the first keystroke replace it, and lets Accepts take a "-" at
    // that moment.
    select(0, this->text().size());
    platform::input::set_focus(this);
    return true;
}

bool CRename::Accepts(char16_t character) const {
    if (!number_ || character == kBackspace || (character >= u'0' && character <= u'9')) {
        return true;
    }
    if (!signed_) {
        return false;
    }
    // With every character selected, a typed "-" replaces them all, so it still ends up at the
    // start.
    const bool all_selected = selected_text().size() == text().size();
    if (character == u'-') {
        return text().empty() || all_selected;
    }
    // Only one "." is allowed: with "1.5" in the field, a second "." is refused.
    return character == u'.' && text().find(u'.') == std::u16string::npos;
}

void CRename::Apply() {
    if (number_) {
        // For example, text "300" with the range 0..255 gives value_ 255, and the field is
        // rewritten to show "255".
        value_ = std::clamp(LeadingInteger(text()), minimum_, maximum_);
        set_text(platform::format(u"%d", value_));
    }
    // Close runs before the post and sets closed_, so the focus loss that hiding may cause does
    // not apply the value a second time.
    Close();
    if (parent() != nullptr) {
        // The editor's own address travels in wparam, so the parent can tell which editor closed
        // and read its Value.
        parent()->post(kClosed, reinterpret_cast<platform::WParam>(this), 0);
    }
}

void CRename::Close() {
    closed_ = true;
    show(false);
}

platform::LResult CRename::window_proc(uint32_t message, platform::WParam wparam,
                                       platform::LParam lparam) {
    if (closed_) {
        return EditField::window_proc(message, wparam, lparam);
    }
    switch (message) {
    case msg::character:
        if (!Accepts(static_cast<char16_t>(wparam))) {
            return 0;
        }
        break;
    case msg::key_down:
        // Enter and Escape are swallowed on key_down so that the base field does not act on them;
        // their action waits for key_up.
        if (wparam == platform::vk::enter || wparam == platform::vk::escape) {
            return 0;
        }
        break;
    case msg::key_up:
        if (wparam == platform::vk::enter) {
            Apply();
            return 0;
        }
        if (wparam == platform::vk::escape) {
            Close();
            return 0;
        }
        break;
    case msg::kill_focus:
        // Losing the focus counts as accepting, unlike Escape; the message still reaches EditField
        // afterwards.
        Apply();
        break;
    default:
        break;
    }
    return EditField::window_proc(message, wparam, lparam);
}
