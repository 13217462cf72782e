/*
 * Sorts a raw report into at most one InputAction by testing byte patterns in a fixed order, first
 * match winning. Status, brightness and brightness-query reports are tested before the
 * pending-request rule, so a pending request never receives them as data.
 */
#include "agent/InputReport.h"

#include "suite/DeviceProtocol.h"
#include "suite/Messages.h"

#include <algorithm>
#include <array>

namespace agent {
namespace {

using Target = InputAction::Target;
using namespace suite::protocol;

// Compares the status-report start with bytes from r1 onward, and also requires r6 at most 1 and
// r7, r8 zero.
bool IsStatusReport(const std::array<uint8_t, 9>& r) {
    return std::equal(kStatusReportStart.begin(), kStatusReportStart.end(), r.begin() + 1) &&
           r[6] <= 1 && r[7] == 0x00 && r[8] == 0x00;
}

InputAction Post(Target target, uint32_t message, intptr_t wparam, intptr_t lparam = 0) {
    return InputAction{target, message, wparam, lparam};
}

} // namespace

InputAction ClassifyInputReport(std::span<const uint8_t> report, bool request_pending) {
    // Reports shorter than 9 bytes are padded with zeros and longer ones are cut, so every index
    // below stays in range.
    std::array<uint8_t, 9> r{};
    std::copy_n(report.begin(), std::min(report.size(), r.size()), r.begin());
    const bool event = r[0] == kEventReportNumber;
    if (IsStatusReport(r)) {
        return {};
    }
    if (event && r[1] == kOwnEvent && r[2] == kBrightnessEvent) {
        // The level is one less than r3: r3 = 1 posts 0.
        return Post(Target::agentWindow, suite::kMsgBrightness, r[3] - 1);
    }
    if (event && r[1] == kCommand && r[2] == kSelectMode && r[4] == 0xFF) {
        return Post(Target::agentWindow, suite::kMsgBrightnessQuery, r[3] - 1);
    }
    // Checks the real length, not the padded copy, so a short report is never handed to the
    // request.
    if (request_pending && report.size() == 9) {
        return {Target::pendingRequest};
    }
    if (event && r[1] == kOwnEvent && (r[2] == kNKeyEvent || r[2] == kSixKeyEvent)) {
        return Post(Target::settingsPage, suite::kMsgKeyMode, r[2] == kNKeyEvent ? 1 : 0);
    }
    if (event) {
        // r2 goes above r1 in lparam: r1 = 5 and r2 = 1 give 0x10005.
        return Post(Target::agentWindow, suite::kMsgDeviceEvent, r[3], (r[2] << 16) | r[1]);
    }
    return {};
}

} // namespace agent
