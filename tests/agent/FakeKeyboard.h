#pragma once

#include "platform/base/Clock.h"
#include "platform/devchannel/Backend.h"
#include "platform/devchannel/DevChannel.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// A keyboard behind the device channel that records every report written to it with the clock
// time of the write, and answers reads with a set answer. Input reports are pushed by the test.
class FakeKeyboard final : public platform::devchannel::Backend {
public:
    static constexpr size_t kConsumer = 0, kData = 1, kCommand = 2;

    struct Write {
        size_t collection;
        std::array<uint8_t, 8> bytes;
        uint64_t time_ms;
    };

    bool start(platform::devchannel::BackendEvents& events, uint16_t, uint16_t) override {
        events_ = &events;
        if (present_) {
            events.device_arrived(1, Info());
        }
        return true;
    }
    void stop() override { events_ = nullptr; }
    bool write(uint64_t, size_t collection, std::span<const uint8_t> report) override {
        std::unique_lock lock(mutex_);
        if (unplug_after_ && writes_.size() >= *unplug_after_) {
            // Pulled out while the agent writes: this report and every later one are lost.
            unplug_after_.reset();
            lock.unlock();
            present_ = false;
            events_->device_removed(1);
            return false;
        }
        if (!present_) {
            return false;
        }
        Write entry{collection, {}, platform::current_clock().now_ms()};
        std::copy_n(report.begin(), std::min<size_t>(report.size(), 8), entry.bytes.begin());
        writes_.push_back(entry);
        if (fail_after_ && writes_.size() > *fail_after_) {
            return false;
        }
        return !fail_writes_;
    }
    bool read_answer(uint64_t, size_t, std::span<uint8_t> answer) override {
        std::copy_n(answer_.begin(), std::min(answer.size(), answer_.size()), answer.begin());
        return answer_ok_;
    }

    void Plug() {
        present_ = true;
        if (events_) {
            events_->device_arrived(1, Info());
            platform::devchannel::process_channel().wait_notices_delivered(5000);
        }
    }
    void Unplug() {
        present_ = false;
        if (events_) {
            events_->device_removed(1);
            platform::devchannel::process_channel().wait_notices_delivered(5000);
        }
    }
    void Input(std::vector<uint8_t> report, size_t collection = kCommand) {
        if (events_) {
            events_->input_report(1, collection, report);
        }
    }
    std::vector<Write> Writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    void ClearWrites() {
        std::lock_guard lock(mutex_);
        writes_.clear();
    }

    std::array<uint8_t, 8> answer_{};
    bool answer_ok_ = true;
    bool fail_writes_ = false;
    // Writes beyond this many are recorded but fail, as a keyboard that stops taking reports.
    std::optional<size_t> fail_after_;
    // The keyboard leaves after this many writes: the next write finds it gone.
    std::optional<size_t> unplug_after_;
    uint16_t firmware_ = 0x0021;

private:
    platform::devchannel::DeviceInfo Info() const {
        return {0x060B, 0x650B, firmware_, {{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}};
    }

    platform::devchannel::BackendEvents* events_ = nullptr;
    bool present_ = true;
    std::mutex mutex_;
    std::vector<Write> writes_;
};
