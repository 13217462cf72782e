#pragma once

#include "platform/base/ManualResetEvent.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// The one read request whose answer arrives as a stream of input reports. The window thread
// prepares it before sending the command and waits; the channel's input thread offers each
// report. Only one request is pending at a time.
class PendingRequest {
public:
    // Clears the previous request, expects report_count reports holding byte_count bytes in all,
    // and resets the response event.
    void Prepare(int report_count, int byte_count);
    // Channel thread: takes the 8 payload bytes of a report while a request is pending. The
    // keyboard's interleaved status report 07 6F 00 B3 00 00 00 00 is skipped. When exactly the
    // expected reports and bytes have arrived the request completes and the event is signalled.
    // False when no request is pending (the report is not the request's).
    bool Offer(std::span<const uint8_t, 8> payload);
    bool IsPending() const;
    // Waits for completion at most timeout_ms. The collected bytes on success; nothing on
    // time-out. Either way the request ends, so later reports are not collected.
    std::optional<std::vector<uint8_t>> Await(uint32_t timeout_ms);
    // Ends the request without waiting (its command could not be sent).
    void Cancel();
    // Ends a request from another thread (its keyboard is gone): a waiting Await returns
    // nothing at once instead of waiting out its time-out.
    void Abandon();

private:
    void ClearLocked();

    mutable std::mutex mutex_;
    bool pending_ = false;
    bool completed_ = false;
    int expected_reports_ = 0;
    int expected_bytes_ = 0;
    int received_reports_ = 0;
    int received_bytes_ = 0;
    std::vector<uint8_t> buffer_;
    platform::ManualResetEvent response_;
};
