/*
 * Output reports go straight to the VirtualKeyboard, and its input reports go to the channel's
 * events under mutex_. start sets events_ and stop clears it under the same lock, so once stop
 * returns no input report reaches the events. plugged_ gates both directions; Plug and Unplug
 * announce arrival or removal, then wait for the channel to deliver its notices.
 */
#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/DevChannel.h"
#include "tools/virtualboard/VirtualKeyboard.h"

#include <mutex>

// Puts a virtual keyboard behind the device channel in the test's own process: reports go
// straight to it and its input reports come straight back, with no socket in between.
class VirtualBoardBackend final : public platform::devchannel::Backend {
public:
    explicit VirtualBoardBackend(virtualboard::VirtualKeyboard& keyboard) : keyboard_(keyboard) {
        // The sink captures this, which is why the destructor clears it before the backend goes.
        keyboard_.set_input_sink([this](uint8_t collection, std::span<const uint8_t> report) {
            std::lock_guard lock(mutex_);
            if (events_ && plugged_) {
                events_->input_report(kKey, collection, report);
            }
        });
    }
    ~VirtualBoardBackend() override { keyboard_.set_input_sink(nullptr); }

    bool start(platform::devchannel::BackendEvents& events, uint16_t, uint16_t) override {
        {
            std::lock_guard lock(mutex_);
            events_ = &events;
        }
        // plugged_ starts true, so a start normally announces the device at once.
        if (plugged_) {
            events.device_arrived(kKey, keyboard_.device_info());
        }
        return true;
    }
    void stop() override {
        std::lock_guard lock(mutex_);
        events_ = nullptr;
    }
    // The handle is ignored because only the one device with kKey exists.
    bool write(uint64_t, size_t collection, std::span<const uint8_t> report) override {
        if (!plugged_) {
            return false;
        }
        keyboard_.receive_output(static_cast<uint8_t>(collection), report);
        return true;
    }
    bool read_answer(uint64_t, size_t collection, std::span<uint8_t> answer) override {
        const auto bytes = keyboard_.answer(static_cast<uint8_t>(collection));
        // At most answer.size() bytes are copied, and they are copied even when unplugged; only
        // the return value tells of the unplugging.
        std::copy_n(bytes.begin(), std::min(bytes.size(), answer.size()), answer.begin());
        return plugged_;
    }

    void Plug() {
        plugged_ = true;
        // events_ is read under the lock, but the notice is sent after the lock is released. The
        // wait for delivery, bounded by 5000, lets the test see the arrival's effects when Plug
        // returns.
        if (auto* events = Events()) {
            events->device_arrived(kKey, keyboard_.device_info());
            platform::devchannel::process_channel().wait_notices_delivered(5000);
        }
    }
    // An input report (with its report number) on the command collection, as if the keyboard
    // had sent it.
    void Inject(std::span<const uint8_t> report) {
        std::lock_guard lock(mutex_);
        if (events_ && plugged_) {
            events_->input_report(kKey, virtualboard::VirtualKeyboard::kCommandCollection, report);
        }
    }
    void Unplug() {
        // plugged_ is cleared first, so writes fail and input stops before the removal is
        // announced.
        plugged_ = false;
        if (auto* events = Events()) {
            events->device_removed(kKey);
            platform::devchannel::process_channel().wait_notices_delivered(5000);
        }
    }

private:
    // One fixed key names the single device in every event this backend sends.
    static constexpr uint64_t kKey = 1;

    platform::devchannel::BackendEvents* Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }

    virtualboard::VirtualKeyboard& keyboard_;
    std::mutex mutex_;
    platform::devchannel::BackendEvents* events_ = nullptr;
    bool plugged_ = true;
};
