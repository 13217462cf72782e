/*
 * Test helpers for the channel. NoticeLog hands out a notice sink and an input callback that
 * append to shared lists under one mutex and wake any waiter, so a test thread can wait in real
 * time for deliveries from whichever thread makes them. keyboard_match builds the match record a
 * test gives the channel, and id_of_page picks a device id out of collected notices.
 */
#pragma once

#include "platform/devchannel/Channel.h"
#include "suite/DeviceProtocol.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// Gathers the channel's notices and input reports from whichever thread delivers them, and lets
// a test wait for them in real time.
class NoticeLog {
public:
    platform::devchannel::NoticeSink sink() {
        return
            [this](uint32_t message, std::span<const platform::devchannel::_DEVICE_STATE> notices) {
                std::lock_guard lock(mutex_);
                for (const auto& notice : notices) {
                    // The message is stored once per notice, so messages_ and notices_ stay
                    // index-aligned.
                    messages_.push_back(message);
                    notices_.push_back(notice);
                }
                // Recorded even for an empty batch, so batches() also shows how many times the
                // sink was called.
                batches_.push_back(notices.size());
                changed_.notify_all();
            };
    }
    platform::devchannel::InputCallback callback() {
        return [this](uint32_t id, const uint8_t* report, uint32_t length) {
            std::lock_guard lock(mutex_);
            inputs_.push_back({id, std::vector<uint8_t>(report, report + length)});
            changed_.notify_all();
        };
    }
    std::vector<platform::devchannel::_DEVICE_STATE> wait_notices(size_t count) {
        std::unique_lock lock(mutex_);
        // After five seconds it returns whatever has arrived, which may be fewer than count. It
        // returns the whole list, not just entries added since the last call.
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return notices_.size() >= count; });
        return notices_;
    }
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> wait_inputs(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return inputs_.size() >= count; });
        return inputs_;
    }
    // How many notices each call of the sink carried.
    std::vector<size_t> batches() {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    std::vector<uint32_t> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
        notices_.clear();
        inputs_.clear();
        batches_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint32_t> messages_;
    std::vector<platform::devchannel::_DEVICE_STATE> notices_;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> inputs_;
    std::vector<size_t> batches_;
};

// The agent's match record for the keyboard's three collections.
inline platform::devchannel::MatchRecord keyboard_match() {
    platform::devchannel::MatchRecord match{};
    match.vendor_id = suite::protocol::kVendorId;
    match.product_id = suite::protocol::kProductId;
    // The pairs come in the same order as the three collections ReportDescriptorTest expects from
    // the keyboard descriptor.
    match.pair_count = 3;
    match.pairs[0] = {0x0001, 0x000C};
    match.pairs[1] = {0xFF00, 0xFF03};
    match.pairs[2] = {0x0001, 0xFF01};
    return match;
}

// The device id of the collection with this usage page among arrival notices.
inline uint32_t id_of_page(const std::vector<platform::devchannel::_DEVICE_STATE>& notices,
                           uint16_t page) {
    for (const auto& notice : notices) {
        if (platform::devchannel::usage_page_of(notice) == page) {
            return notice.device_id;
        }
    }
    // Zero means no notice carries the page; if several do, the first one wins.
    return 0;
}
