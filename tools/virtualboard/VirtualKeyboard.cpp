/*
 * Emulates the keyboard's side of the device protocol. Host output reports arrive through
 * receive_output and are logged. Command reports then set answer_, change settings, start
 * transfers or stream stored data back; data reports fill the pending transfer. Console calls such
 * as press, mode_key and record_start change the state and raise input reports. Every report goes
 * out through send to sink_, and the public methods that touch state take mutex_ first, so the
 * sink always runs with that lock held; the private helpers expect the caller to hold it.
 */
#include "tools/virtualboard/VirtualKeyboard.h"

#include "platform/base/Clock.h"
#include "platform/devchannel/Records.h"
#include "settings/FunctionCodes.h"
#include "settings/MacroEvents.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"

#include <algorithm>

namespace virtualboard {
namespace {

using namespace suite::protocol;

using settings::kFirstCombinationSlotCode;
using settings::kFirstMacroSlotCode;

// Plain key usages and the eight modifier usages; positions with these codes are recorded into
// macros but raise no report here.
bool is_hid_code(uint8_t code) {
    return (code > 0 && code < 0xA5) || (code >= 0xE0 && code <= 0xE7);
}

// Codes that name a macro or a combination slot; recording_target counts them to find a free slot.
bool is_slot_code(uint8_t code) {
    return (code >= kFirstMacroSlotCode && code < kFirstMacroSlotCode + suite::kMacroSlots) ||
           (code >= kFirstCombinationSlotCode &&
            code < kFirstCombinationSlotCode + suite::kCombinationSlots);
}

// The mode the keyboard switches to when a key with this device code is pressed in mode
// current: the mode keys of the function table select their mode, step up or down (stopping at
// the first and last mode) or cycle. Nothing for other codes.
std::optional<uint8_t> mode_after_key(uint8_t code, uint8_t current) {
    using namespace settings;
    // Steps stop at both ends while cycling wraps. For example, with three modes, up from mode 2
    // stays at 2, down from 0 stays at 0, and cycle from 2 goes to 0.
    constexpr uint8_t kLast = suite::kModeCount - 1;
    const int32_t function = FunctionForDeviceCode(code);
    // The three select codes map by their offset, kModeSwitch1Code to mode 0 and kModeSwitch3Code
    // to mode 2.
    if (function >= kModeSwitch1Code && function <= kModeSwitch3Code) {
        return static_cast<uint8_t>(function - kModeSwitch1Code);
    }
    switch (function) {
    case kModeSwitchUpCode:
        return static_cast<uint8_t>(current < kLast ? current + 1 : kLast);
    case kModeSwitchDownCode:
        return static_cast<uint8_t>(current > 0 ? current - 1 : 0);
    case kModeSwitchCycleCode:
        return static_cast<uint8_t>(current < kLast ? current + 1 : 0);
    default:
        return std::nullopt;
    }
}

} // namespace

VirtualKeyboard::VirtualKeyboard(uint16_t firmware) : state_(factory_state(firmware)) {}

platform::devchannel::DeviceInfo VirtualKeyboard::device_info(uint16_t firmware) {
    // This static form needs no keyboard and no lock; the member form below reads the firmware
    // under the lock.
    return {kVendorId, kProductId, firmware, {kCollections.begin(), kCollections.end()}};
}

platform::devchannel::DeviceInfo VirtualKeyboard::device_info() const {
    std::lock_guard lock(mutex_);
    return device_info(state_.firmware);
}

void VirtualKeyboard::set_input_sink(InputSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void VirtualKeyboard::receive_output(uint8_t collection, std::span<const uint8_t> report) {
    // Short reports are zero-padded and long ones cut to the size of Report, so the handlers can
    // read fixed offsets; the log still shows the report as it was received.
    Report padded{};
    std::copy_n(report.begin(), std::min(report.size(), padded.size()), padded.begin());
    std::lock_guard lock(mutex_);
    if (collection == kCommandCollection) {
        log("command " + spaced_hex(report));
        handle_command(padded);
    } else if (collection == kDataCollection) {
        log("data " + spaced_hex(report));
        handle_data(padded);
    } else {
        log("collection " + std::to_string(collection) + " " + spaced_hex(report));
    }
}

std::vector<uint8_t> VirtualKeyboard::answer(uint8_t collection) const {
    std::lock_guard lock(mutex_);
    if (collection != kCommandCollection) {
        // Any collection other than the command collection is answered with kReportBytes zeros.
        return std::vector<uint8_t>(kReportBytes, 0);
    }
    return {answer_.begin(), answer_.end()};
}

void VirtualKeyboard::handle_command(const Report& command) {
    // Reports that do not start with kCommand are ignored and leave any pending transfer running.
    if (command[0] != kCommand) {
        return;
    }
    // A command ends any data transfer still waiting for its reports.
    transfer_ = Transfer::none;
    // By default the answer echoes the command; a setter with a bad value is ignored without
    // notice but is still echoed, and the queries overwrite the echo.
    answer_ = command;
    // Mode numbers on the wire start at 1, so a mode byte of 1 selects mode 0. A byte of 0 would
    // wrap to 255, which is why every use of this value comes after valid_mode.
    const uint8_t mode = static_cast<uint8_t>(command[2] - 1);
    switch (command[1]) {
    case kSelectMode:
        if (valid_mode(command[2])) {
            state_.mode = mode;
        }
        break;
    case kSetPolling:
        if (command[2] == 1 || command[2] == 2 || command[2] == 4 || command[2] == 8) {
            state_.polling = command[2];
        }
        break;
    case kSetKeyMode:
        if (command[2] <= 1) {
            state_.key_mode = command[2];
        }
        break;
    case kSetLights:
        if (valid_mode(command[2])) {
            // The light switches come from the bytes after the mode byte.
            std::copy_n(command.begin() + 3, suite::kLightSwitches,
                        state_.modes[mode].lights.begin());
        }
        break;
    case kWriteMatrix:
        begin_transfer(Transfer::matrix, command[2], 0, kMatrixReports);
        break;
    case kWriteMacro:
        begin_transfer(Transfer::macro, command[2], command[3], kMacroReports);
        break;
    case kWriteCombinations:
        // Combinations always go to the current mode, whatever the command's mode byte says; the
        // mode is turned back into a 1-based number for begin_transfer.
        begin_transfer(Transfer::combinations, state_.mode + 1, 0, kCombinationReports);
        break;
    default:
        handle_query(command);
        break;
    }
}

void VirtualKeyboard::handle_query(const Report& command) {
    const bool mode_ok = valid_mode(command[2]);
    // An invalid mode leaves mode null; the brightness query then answers as level 0, and the
    // reads send nothing.
    const ModeState* mode = mode_ok ? &state_.modes[command[2] - 1] : nullptr;
    switch (command[1]) {
    case kQueryMode:
        // Only the first three bytes are given; the rest of the answer is zero.
        answer_ = {kCommand, kQueryMode, static_cast<uint8_t>(state_.mode + 1)};
        break;
    case kQueryBrightness: {
        // Level 3 answers in the form 04 04; the other levels as the level and the level + 1.
        const uint8_t level = mode ? mode->brightness : 0;
        const uint8_t first = level == 3 ? 4 : level;
        // Level 2 answers 02 03, and level 0 or an invalid mode answers 00 01.
        answer_ = {kCommand, kQueryBrightness, command[2], first, static_cast<uint8_t>(level + 1)};
        break;
    }
    case kReadMatrix:
        if (mode) {
            stream(mode->matrix, kMatrixReadReports);
        }
        break;
    case kReadMacro:
        if (mode) {
            const auto index = macro_index(command[3]);
            const MacroBlock empty{};
            // An unknown slot streams a block of zeros instead of stored data.
            stream(index ? mode->macros[*index] : empty, kMacroReadReports);
        }
        break;
    default:
        break;
    }
}

void VirtualKeyboard::begin_transfer(Transfer kind, uint8_t mode_number, uint8_t slot,
                                     size_t reports) {
    // A bad mode or slot leaves no transfer pending, since handle_command has already cleared it,
    // so the data reports that follow are dropped.
    if (!valid_mode(mode_number) || (kind == Transfer::macro && !macro_index(slot))) {
        return;
    }
    transfer_ = kind;
    transfer_mode_ = static_cast<uint8_t>(mode_number - 1);
    transfer_slot_ = slot;
    transfer_expected_ = reports;
    transfer_received_ = 0;
    transfer_bytes_.clear();
}

void VirtualKeyboard::handle_data(const Report& data) {
    if (transfer_ == Transfer::none) {
        return;
    }
    if (transfer_ == Transfer::combinations) {
        // Combination reports are written into the mode as they arrive, one combination per
        // report, so a transfer cut short keeps those already received. Matrix and macro bytes are
        // buffered and stored only when the last report arrives.
        std::copy_n(data.begin(), suite::kCombinationKeys,
                    state_.modes[transfer_mode_].combinations[transfer_received_].begin());
    } else {
        // Only the first kChunkBytes of each data report carry data.
        transfer_bytes_.insert(transfer_bytes_.end(), data.begin(), data.begin() + kChunkBytes);
    }
    if (++transfer_received_ == transfer_expected_) {
        finish_transfer();
    }
}

void VirtualKeyboard::finish_transfer() {
    ModeState& mode = state_.modes[transfer_mode_];
    if (transfer_ == Transfer::matrix) {
        std::copy_n(transfer_bytes_.begin(), suite::kMatrixBytes, mode.matrix.begin());
    } else if (transfer_ == Transfer::macro) {
        // begin_transfer has already rejected slots without an index, so the dereference has a
        // value.
        std::copy_n(transfer_bytes_.begin(), suite::kMacroBlockBytes,
                    mode.macros[*macro_index(transfer_slot_)].begin());
    }
    transfer_ = Transfer::none;
}

void VirtualKeyboard::stream(std::span<const uint8_t> bytes, size_t reports) {
    for (size_t i = 0; i < reports; ++i) {
        // One kInterleavedReport is inserted just before payload report number kInterleaveAfter.
        if (i == kInterleaveAfter) {
            send(kInterleavedReport);
        }
        std::array<uint8_t, kReportBytes> payload{};
        // Report i carries bytes from i times kReportBytes onward; reports that fall past the end
        // of the data go out as zeros.
        const size_t at = i * kReportBytes;
        if (at < bytes.size()) {
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        std::min(kReportBytes, bytes.size() - at), payload.begin());
        }
        send(payload);
    }
}

void VirtualKeyboard::send(std::span<const uint8_t> payload) {
    // Every report starts with kInputReportNumber followed by kReportBytes of payload, and it
    // always goes out on the command collection.
    std::array<uint8_t, kReportBytes + 1> report{kInputReportNumber};
    std::copy_n(payload.begin(), std::min(payload.size(), kReportBytes), report.begin() + 1);
    // Without a sink, for example while no endpoint is attached, reports are dropped.
    if (sink_) {
        sink_(kCommandCollection, report);
    }
}

void VirtualKeyboard::send_event(uint8_t k, uint8_t s, uint8_t v) {
    const std::array<uint8_t, kReportBytes> payload{k, s, v};
    send(payload);
}

bool VirtualKeyboard::press(uint8_t position) {
    return key_event(position, true);
}

bool VirtualKeyboard::release(uint8_t position) {
    return key_event(position, false);
}

bool VirtualKeyboard::key_event(uint8_t position, bool pressed) {
    // The position is checked before the lock is taken, since the check touches no state.
    if (position >= suite::kMatrixBytes) {
        return false;
    }
    std::lock_guard lock(mutex_);
    key(position, pressed);
    return true;
}

// Plain keys travel on the keyboard's standard interface, outside these collections; keys with
// a device code report to the host here. A mode-key code also switches the keyboard's mode.
void VirtualKeyboard::key(uint8_t position, bool pressed) {
    // The code comes from the current mode's matrix, so the same position can act differently
    // after a mode switch.
    const uint8_t code = state_.modes[state_.mode].matrix[position];
    // While recording, only plain key codes are recorded, and both presses and releases count.
    if (recording_ && is_hid_code(code)) {
        record_step(code, pressed);
    }
    if (code == 0 || is_hid_code(code)) {
        return;
    }
    // Only a press switches the mode; both the press and the release are still reported with the
    // key's code.
    if (const auto mode = mode_after_key(code, state_.mode); pressed && mode) {
        state_.mode = *mode;
    }
    send_event(position, pressed ? 1 : 0, code);
}

void VirtualKeyboard::record_step(uint8_t code, bool pressed) {
    const uint64_t now = platform::current_clock().now_ms();
    // The first step gets delay 0 and each later step gets the time since the previous one; a
    // press at 1000 ms and a release at 1120 ms give 0 and 120. Steps past kMacroSteps are
    // dropped, but the clock is still updated.
    const uint64_t delay_ms = steps_.empty() ? 0 : now - last_step_ms_;
    last_step_ms_ = now;
    if (steps_.size() < suite::kMacroSteps) {
        steps_.push_back(settings::KeyEvent(pressed, static_cast<int64_t>(delay_ms), code));
    }
}

bool VirtualKeyboard::mode_key(uint8_t mode) {
    if (!suite::IsValidMode(mode)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    state_.mode = mode;
    // Mode events carry the 1-based mode number, as the commands do.
    send_event(kOwnEvent, kModeEvent, static_cast<uint8_t>(mode + 1));
    return true;
}

bool VirtualKeyboard::set_brightness(uint8_t level) {
    if (level >= suite::kBrightnessLevels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Brightness belongs to the current mode only.
    state_.modes[state_.mode].brightness = level;
    send_event(kOwnEvent, kBrightnessEvent, static_cast<uint8_t>(level + 1));
    return true;
}

void VirtualKeyboard::brightness_changed_in_mode() {
    std::lock_guard lock(mutex_);
    const std::array<uint8_t, kReportBytes> payload{kCommand, kSelectMode,
                                                    static_cast<uint8_t>(state_.mode + 1), 0xFF};
    send(payload);
}

bool VirtualKeyboard::set_polling(uint8_t value) {
    if (value != 1 && value != 2 && value != 4 && value != 8) {
        return false;
    }
    std::lock_guard lock(mutex_);
    state_.polling = value;
    send_event(kStatusEvent, value, 0);
    return true;
}

void VirtualKeyboard::set_rollover(bool n_key) {
    std::lock_guard lock(mutex_);
    state_.key_mode = n_key ? 1 : 0;
    send_event(kOwnEvent, n_key ? kNKeyEvent : kSixKeyEvent, 0);
}

bool VirtualKeyboard::record_start(uint8_t position) {
    if (position >= suite::kMatrixBytes) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // A new start replaces any recording in progress and drops its steps.
    recording_ = position;
    steps_.clear();
    send_event(kStatusEvent, kRecordStarted, position);
    return true;
}

// The slot a finished recording goes to: the recording slot for key position 7, the key's own
// macro slot when it already plays one, else the slot after the six reserved ones and those the
// matrix already uses. Nothing when the keyboard has no such slot.
std::optional<size_t> VirtualKeyboard::recording_target() const {
    // Callers check recording_ before calling, as record_end does.
    const uint8_t position = *recording_;
    if (position == suite::kInstantRecordingPosition) {
        return macro_index(suite::kInstantRecordingSlot);
    }
    const Matrix& matrix = state_.modes[state_.mode].matrix;
    const uint8_t code = matrix[position];
    // A key that already holds kFirstMacroSlotCode plus 3 records into slot 3 again.
    if (code >= kFirstMacroSlotCode && code < kFirstMacroSlotCode + suite::kMacroSlots) {
        return code - kFirstMacroSlotCode;
    }
    size_t used = 0;
    for (size_t p = 0; p < suite::kMatrixBytes; ++p) {
        used += p != position && is_slot_code(matrix[p]) ? 1 : 0;
    }
    // With ten slots, two other keys holding slot codes give slot 8, and four give 10, which is no
    // slot, so record_end then stores nothing.
    const size_t slot = 6 + used;
    return slot < suite::kMacroSlots ? std::optional<size_t>(slot) : std::nullopt;
}

void VirtualKeyboard::record_end() {
    std::lock_guard lock(mutex_);
    if (recording_) {
        if (const auto index = recording_target()) {
            // A block starts with 00 01, and step i takes three bytes from 2 + 3i onward.
            MacroBlock block{0x00, 0x01}; // played once
            for (size_t i = 0; i < steps_.size(); ++i) {
                const MacroEvent& step = steps_[i];
                const size_t at = 2 + 3 * i;
                block[at] = step.b0;
                block[at + 1] = step.b1;
                block[at + 2] = step.b2;
            }
            ModeState& mode = state_.modes[state_.mode];
            mode.macros[*index] = block;
            // The instant slot has no slot code, so only an ordinary slot rebinds the recorded key
            // to that slot's code.
            if (*index < suite::kMacroSlots) {
                mode.matrix[*recording_] = static_cast<uint8_t>(kFirstMacroSlotCode + *index);
            }
        }
    }
    // This runs with or without a recording or a target, so record_end always reports
    // kRecordEnded.
    recording_.reset();
    steps_.clear();
    send_event(kStatusEvent, kRecordEnded, 0);
}

bool VirtualKeyboard::record_abandon(uint8_t code) {
    // Only the two abandon codes are accepted; the chosen code is also what the host is told.
    if (code != kRecordAbandoned && code != kRecordAbandonedOther) {
        return false;
    }
    std::lock_guard lock(mutex_);
    recording_.reset();
    steps_.clear();
    send_event(kStatusEvent, code, 0);
    return true;
}

void VirtualKeyboard::keyboard_event(uint8_t code) {
    std::lock_guard lock(mutex_);
    send_event(kStatusEvent, code, 0);
}

bool VirtualKeyboard::status(uint8_t value) {
    if (value > 1) {
        return false;
    }
    std::lock_guard lock(mutex_);
    std::array<uint8_t, kReportBytes> payload{};
    // The report is kStatusReportStart followed by the value byte, with zeros after it.
    std::copy(kStatusReportStart.begin(), kStatusReportStart.end(), payload.begin());
    payload[kStatusReportStart.size()] = value;
    send(payload);
    return true;
}

KeyboardState VirtualKeyboard::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<uint8_t> VirtualKeyboard::recording() const {
    std::lock_guard lock(mutex_);
    return recording_;
}

void VirtualKeyboard::log(std::string line) {
    // The log keeps at most kMaxLogLines entries, and a new one pushes out the oldest.
    if (log_.size() == kMaxLogLines) {
        log_.pop_front();
    }
    log_.push_back(std::move(line));
}

std::vector<std::string> VirtualKeyboard::received_log() const {
    std::lock_guard lock(mutex_);
    return {log_.begin(), log_.end()};
}

void VirtualKeyboard::clear_log() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

void VirtualKeyboard::reset() {
    std::lock_guard lock(mutex_);
    // Reset keeps the firmware and also leaves the sink, the log and any pending transfer data
    // untouched; everything else goes back to the factory state.
    state_ = factory_state(state_.firmware);
    transfer_ = Transfer::none;
    recording_.reset();
    steps_.clear();
}

} // namespace virtualboard
