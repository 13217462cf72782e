#pragma once

#include "platform/window/Geometry.h"
#include "plugin/macros/MacroSteps.h"

#include <cstdint>
#include <optional>

// Turns the input hook's key and mouse-button messages into macro steps while recording: the
// pause before each step (none, as recorded, or a fixed one), pointer movements before clicks
// (none, absolute or relative) and where the steps go in the list (replacing the macro, before
// or after the selected step).
class MacroRecorder {
public:
    enum class DelayMode { none = 0, recorded = 1, fixed = 2 };
    enum class MouseMode { buttons = 1, absolute = 2, relative = 3 };
    enum class StartMode { replace = 0, before = 1, after = 2 };

    // Key steps stop at 80 recorded slots, mouse steps at 76, so that an absolute move and its
    // click still fit.
    static constexpr int kKeyLimit = 80;
    static constexpr int kMouseLimit = 76;

    explicit MacroRecorder(MacroSteps& steps) : steps_(steps) {}

    DelayMode delay_mode = DelayMode::recorded;
    MouseMode mouse_mode = MouseMode::buttons;
    StartMode start_mode = StartMode::after;
    // The pause of the fixed delay mode, in ms.
    int64_t fixed_delay_ms = 40;

    bool Recording() const { return recording_; }
    // Starts a recording: forgets the last step, and in the replacing start mode empties the
    // steps.
    void Start();
    void Stop() { recording_ = false; }

    // A key transition (virtual key, hook flags: bit 7 release, bit 0 extended) whose device
    // code is `code`, at `now_ms`. Answers the row to select when a step was added.
    std::optional<int> OnKey(uint32_t virtual_key, uint32_t flags, uint8_t code, uint64_t now_ms,
                             int selected_row);
    // A mouse-button message (0x201 … 0x208) with the pointer at `point` on the screen.
    std::optional<int> OnMouse(uint32_t message, platform::Point point, uint64_t now_ms,
                               int selected_row);

private:
    struct KeyMessage {
        uint32_t virtual_key = 0;
        uint32_t flags = 0;
        friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
    };

    int64_t PauseMs(uint64_t now_ms) const;
    // Inserts the steps, the last of them a key or button step; answers its row.
    std::optional<int> Add(std::span<const MacroEvent> steps, uint64_t now_ms, int selected_row);
    int MovementSteps(platform::Point point, MacroEvent* out) const;

    MacroSteps& steps_;
    bool recording_ = false;
    bool insert_before_ = false;
    uint64_t last_time_ = 0;
    bool has_last_time_ = false;
    KeyMessage last_key_;
    uint32_t last_mouse_ = 0;
    std::optional<platform::Point> last_point_;
};
