/*
 * Collects the answer to one read request as the channel thread's reports arrive, and hands it to
 * the thread waiting in Await. Every member takes the mutex. ClearLocked returns all counters and
 * the buffer to empty, so each request starts with nothing left over. Only Prepare resets the
 * event; Offer sets it on completion, and Abandon sets it to wake a waiter early.
 */
#include "agent/PendingRequest.h"

#include "suite/DeviceProtocol.h"

#include <algorithm>

void PendingRequest::Prepare(int report_count, int byte_count) {
    std::lock_guard lock(mutex_);
    ClearLocked();
    pending_ = true;
    expected_reports_ = report_count;
    expected_bytes_ = byte_count;
    response_.reset();
}

bool PendingRequest::Offer(std::span<const uint8_t, 8> payload) {
    std::lock_guard lock(mutex_);
    if (!pending_) {
        return false;
    }
    // The interleaved status report is accepted (true) but neither stored nor counted.
    if (std::equal(payload.begin(), payload.end(), suite::protocol::kInterleavedReport.begin())) {
        return true;
    }
    // Bytes beyond the expected count are counted, so the request cannot complete, but never
    // written past the buffer.
    const size_t room = static_cast<size_t>(expected_bytes_) - buffer_.size();
    buffer_.insert(buffer_.end(), payload.begin(),
                   payload.begin() + std::min(room, payload.size()));
    ++received_reports_;
    received_bytes_ += static_cast<int>(payload.size());
    // Both counts must match: with 3 reports expected and 24 bytes, the third report completes the
    // request.
    if (received_reports_ == expected_reports_ && received_bytes_ == expected_bytes_) {
        pending_ = false;
        completed_ = true;
        response_.set();
    }
    return true;
}

bool PendingRequest::IsPending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::optional<std::vector<uint8_t>> PendingRequest::Await(uint32_t timeout_ms) {
    response_.wait(timeout_ms);
    std::lock_guard lock(mutex_);
    std::optional<std::vector<uint8_t>> result;
    if (completed_) {
        result = std::move(buffer_);
    }
    ClearLocked();
    return result;
}

void PendingRequest::Cancel() {
    std::lock_guard lock(mutex_);
    ClearLocked();
}

void PendingRequest::Abandon() {
    std::lock_guard lock(mutex_);
    ClearLocked();
    response_.set();
}

void PendingRequest::ClearLocked() {
    pending_ = false;
    completed_ = false;
    expected_reports_ = 0;
    expected_bytes_ = 0;
    received_reports_ = 0;
    received_bytes_ = 0;
    buffer_.clear();
}
