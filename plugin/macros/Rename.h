#pragma once

#include "platform/window/EditField.h"

#include <cstdint>
#include <string>

// The in-place number editor: a small edit field the macro editor opens over a row of its step
// list. It opens with its text wholly selected and the keyboard focus. In number mode only digits
// can be typed; signed mode also takes one "." and a "-" at the start. Releasing Enter or losing
// the focus applies the value (held between the minimum and the maximum) and posts kClosed with
// the editor to the parent; releasing Escape closes it without a word.
class CRename : public platform::EditField {
public:
    static constexpr uint32_t kClosed = 0x503;

    CRename();
    ~CRename() override;

    void SetNumberMode(bool on) { number_ = on; }
    void SetSignedMode(bool on) { signed_ = on; }
    void SetRange(int64_t minimum, int64_t maximum);
    // Creates the field over `rect` of parent with the text, selected and focused.
    bool Open(platform::Window& parent, const platform::Rect& rect, std::u16string_view text,
              size_t max_length);
    bool Closed() const { return closed_; }
    // The applied value after kClosed (number mode).
    int64_t Value() const { return value_; }

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    bool Accepts(char16_t character) const;
    void Apply();
    void Close();

    bool number_ = false;
    bool signed_ = false;
    int64_t minimum_ = 0;
    int64_t maximum_ = 2147483647;
    int64_t value_ = 0;
    bool closed_ = false;
};
