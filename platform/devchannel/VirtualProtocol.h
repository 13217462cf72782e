#pragma once

#include "platform/devchannel/Backend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The framing spoken over a virtual device's Unix socket. Every message is a frame:
//   type (1 byte), body length (2 bytes, little-endian, at most kMaxFrameBody), body.
// The device speaks first with a hello; afterwards reports travel both ways. A peer that sends
// a malformed frame is disconnected: nothing in a frame is trusted before it is checked.
namespace platform::devchannel::virtual_hid {

enum class FrameType : uint8_t {
    hello = 1,      // device to host: identity, firmware and collections
    input = 2,      // device to host: collection index, input report (with report number)
    output = 3,     // host to device: collection index, report
    get_answer = 4, // host to device: collection index
    answer = 5,     // device to host: collection index, the current answer
};

inline constexpr size_t kHeaderBytes = 3;
inline constexpr size_t kMaxFrameBody = 512;
inline constexpr size_t kMaxCollections = 16;

struct Frame {
    FrameType type{};
    std::vector<uint8_t> body;
};

// A report frame's body: which collection, and the report bytes.
struct ReportBody {
    uint8_t collection = 0;
    std::vector<uint8_t> report;
};

std::vector<uint8_t> encode_frame(FrameType type, std::span<const uint8_t> body);
std::vector<uint8_t> encode_hello(const DeviceInfo& device);
std::vector<uint8_t> encode_report(FrameType type, uint8_t collection,
                                   std::span<const uint8_t> report);

// The hello's device, or nothing when the body is not a well-formed hello.
std::optional<DeviceInfo> decode_hello(std::span<const uint8_t> body);
// A report body: one collection byte and 1..kMaxReportBytes report bytes (get_answer: none).
std::optional<ReportBody> decode_report(std::span<const uint8_t> body, bool report_expected);

// Cuts a byte stream into frames. Once it meets a frame of unknown type or oversized length it
// stays broken, and the connection is to be dropped.
class FrameReader {
public:
    void feed(std::span<const uint8_t> bytes);
    // The next complete frame, if one has arrived.
    std::optional<Frame> next();
    bool broken() const { return broken_; }

private:
    std::vector<uint8_t> pending_;
    size_t start_ = 0;
    bool broken_ = false;
};

// Reads once from a connected socket into reader and hands every complete frame to take. False
// when the connection is over: the peer hung up or broke the framing.
bool receive_frames(int fd, FrameReader& reader, const std::function<void(const Frame&)>& take);

// The folder of virtual device endpoints: $XDG_RUNTIME_DIR/halvra/virtual-hid/, or
// /tmp/halvra-<uid>/virtual-hid/ when the variable is unset.
std::string endpoint_folder();
// Creates the folder when missing, readable by its owner only: whoever reaches an endpoint can
// drive the keyboard. False, with a log line, when the folder or the one above it is a symbolic
// link or belongs to another user: such a folder must not be used.
bool create_endpoint_folder(const std::string& folder);
// Endpoint files end with this extension; others in the folder are ignored.
inline constexpr const char* kEndpointExtension = ".sock";

} // namespace platform::devchannel::virtual_hid
