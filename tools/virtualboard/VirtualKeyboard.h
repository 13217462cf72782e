#pragma once

#include "platform/devchannel/Backend.h"
#include "settings/Records.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"
#include "tools/virtualboard/KeyboardState.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace virtualboard {

// The keyboard's side of the protocol: it takes the host's command and data reports, holds the
// answer to the last command, streams read-backs as input reports, and produces the input
// reports of its own keys and events.
class VirtualKeyboard {
public:
    // Its collections, in the order the keyboard announces them.
    static constexpr uint8_t kConsumerCollection = 0;
    static constexpr uint8_t kDataCollection = 1;
    static constexpr uint8_t kCommandCollection = 2;
    // Every input report of the command collection carries this report number.
    static constexpr uint8_t kInputReportNumber = suite::protocol::kEventReportNumber;
    static constexpr size_t kReportBytes = suite::protocol::kReportBytes;

    // Receives each input report (with its report number) the keyboard sends.
    using InputSink = std::function<void(uint8_t collection, std::span<const uint8_t> report)>;

    explicit VirtualKeyboard(uint16_t firmware = kDefaultFirmware);

    static platform::devchannel::DeviceInfo device_info(uint16_t firmware);
    platform::devchannel::DeviceInfo device_info() const;

    // Called from the keyboard's own lock: the sink must not call back into the keyboard.
    void set_input_sink(InputSink sink);

    // The host's side.
    void receive_output(uint8_t collection, std::span<const uint8_t> report);
    std::vector<uint8_t> answer(uint8_t collection) const;

    // The keyboard's side: what a user does on it. False when the argument is out of range.
    bool press(uint8_t position);
    bool release(uint8_t position);
    bool mode_key(uint8_t mode);
    bool set_brightness(uint8_t level);
    void brightness_changed_in_mode();
    bool set_polling(uint8_t value);
    void set_rollover(bool n_key);
    bool record_start(uint8_t position);
    void record_end();
    bool record_abandon(uint8_t code);
    void keyboard_event(uint8_t code);
    bool status(uint8_t value);

    KeyboardState state() const;
    std::optional<uint8_t> recording() const;
    // The reports received from the host, in order: "command 07 03 02 ..." or "data ...". The
    // oldest lines give way beyond kMaxLogLines, so a long session cannot exhaust memory.
    static constexpr size_t kMaxLogLines = 200000;
    std::vector<std::string> received_log() const;
    void clear_log();
    // Back to the factory state (firmware kept).
    void reset();

private:
    using Report = std::array<uint8_t, kReportBytes>;
    enum class Transfer { none, matrix, macro, combinations };

    void handle_command(const Report& command);
    void handle_data(const Report& data);
    void handle_query(const Report& command);
    void begin_transfer(Transfer kind, uint8_t mode, uint8_t slot, size_t reports);
    void finish_transfer();
    void stream(std::span<const uint8_t> bytes, size_t reports);
    void send(std::span<const uint8_t> payload);
    void send_event(uint8_t k, uint8_t s, uint8_t v);
    bool key_event(uint8_t position, bool pressed);
    void key(uint8_t position, bool pressed);
    void record_step(uint8_t code, bool pressed);
    void log(std::string line);
    std::optional<size_t> recording_target() const;
    // The device numbers modes from 1.
    static bool valid_mode(uint8_t number) { return suite::IsValidMode(number - 1); }

    mutable std::mutex mutex_;
    KeyboardState state_;
    InputSink sink_;
    Report answer_{};
    std::deque<std::string> log_;

    Transfer transfer_ = Transfer::none;
    uint8_t transfer_mode_ = 0;
    uint8_t transfer_slot_ = 0;
    size_t transfer_expected_ = 0;
    size_t transfer_received_ = 0;
    std::vector<uint8_t> transfer_bytes_;

    std::optional<uint8_t> recording_;
    std::vector<MacroEvent> steps_;
    uint64_t last_step_ms_ = 0;
};

} // namespace virtualboard
