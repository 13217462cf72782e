/*
 * Defines the byte stream between the backend and a virtual device. Each frame is a type byte, a
 * little-endian 16-bit body length and the body. A hello body carries the magic, version, ids,
 * firmware version and collection usages, and a report body carries a collection number followed
 * by report bytes. FrameReader gathers received bytes and cuts them into frames, and
 * receive_frames drives it from one socket read. endpoint_folder and create_endpoint_folder decide
 * where the sockets live.
 */
#include "platform/devchannel/VirtualProtocol.h"

#include "platform/base/Path.h"
#include "platform/devchannel/UnixSocket.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::devchannel::virtual_hid {
namespace {

constexpr uint8_t kMagic[4] = {'H', 'V', 'K', 'B'};
constexpr uint8_t kVersion = 1;
// Magic, version, vendor, product, firmware and collection count make up the 12 bytes ahead of the
// 4-byte collection entries.
constexpr size_t kHelloFixedBytes = 4 + 1 + 2 + 2 + 2 + 1;

void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    // The low byte goes first: 0x060B is written as 0x0B, then 0x06.
    out.push_back(static_cast<uint8_t>(value >> 8));
}

uint16_t get16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool known_type(uint8_t type) {
    // Relies on the frame types being numbered without gaps from hello to answer.
    return type >= static_cast<uint8_t>(FrameType::hello) &&
           type <= static_cast<uint8_t>(FrameType::answer);
}

} // namespace

std::vector<uint8_t> encode_frame(FrameType type, std::span<const uint8_t> body) {
    std::vector<uint8_t> frame;
    frame.reserve(kHeaderBytes + body.size());
    frame.push_back(static_cast<uint8_t>(type));
    put16(frame, static_cast<uint16_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

std::vector<uint8_t> encode_hello(const DeviceInfo& device) {
    std::vector<uint8_t> body(std::begin(kMagic), std::end(kMagic));
    body.push_back(kVersion);
    put16(body, device.vendor_id);
    put16(body, device.product_id);
    put16(body, device.firmware_version);
    // Collections past the limit are left out, so the count byte and the entries always agree.
    const size_t count = std::min(device.collections.size(), kMaxCollections);
    body.push_back(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i) {
        put16(body, device.collections[i].usage);
        put16(body, device.collections[i].usage_page);
    }
    return encode_frame(FrameType::hello, body);
}

std::vector<uint8_t> encode_report(FrameType type, uint8_t collection,
                                   std::span<const uint8_t> report) {
    std::vector<uint8_t> body;
    body.reserve(1 + report.size());
    body.push_back(collection);
    body.insert(body.end(), report.begin(), report.end());
    return encode_frame(type, body);
}

std::optional<DeviceInfo> decode_hello(std::span<const uint8_t> body) {
    if (body.size() < kHelloFixedBytes ||
        !std::equal(std::begin(kMagic), std::end(kMagic), body.begin()) || body[4] != kVersion) {
        return std::nullopt;
    }
    const size_t count = body[11];
    // The size must match the count exactly: two collections need 12 + 8 = 20 bytes, and a hello
    // with none is refused.
    if (count == 0 || count > kMaxCollections || body.size() != kHelloFixedBytes + 4 * count) {
        return std::nullopt;
    }
    DeviceInfo device;
    device.vendor_id = get16(body, 5);
    device.product_id = get16(body, 7);
    device.firmware_version = get16(body, 9);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHelloFixedBytes + 4 * i;
        // Each entry is read as usage, then usage page, in the order encode_hello writes them.
        device.collections.push_back({get16(body, at), get16(body, at + 2)});
    }
    return device;
}

std::optional<ReportBody> decode_report(std::span<const uint8_t> body, bool report_expected) {
    if (body.empty()) {
        return std::nullopt;
    }
    const size_t report_bytes = body.size() - 1;
    // With report_expected false, only the collection byte may be present, as in the one-byte
    // get_answer body.
    const bool fits = report_expected ? (report_bytes >= 1 && report_bytes <= kMaxReportBytes + 1)
                                      : report_bytes == 0;
    if (!fits || body[0] >= kMaxCollections) {
        return std::nullopt;
    }
    return ReportBody{body[0], {body.begin() + 1, body.end()}};
}

void FrameReader::feed(std::span<const uint8_t> bytes) {
    // Once broken, the reader stays broken: later bytes are ignored and next yields nothing.
    if (broken_) {
        return;
    }
    // Dropping consumed bytes here rather than in next keeps next from moving the buffer for every
    // frame.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

std::optional<Frame> FrameReader::next() {
    if (broken_ || pending_.size() - start_ < kHeaderBytes) {
        return std::nullopt;
    }
    const std::span<const uint8_t> rest(pending_.data() + start_, pending_.size() - start_);
    const size_t length = get16(rest, 1);
    // The header is judged before its body arrives, so an unknown type or an oversized length
    // breaks the stream at once instead of waiting for bytes that may never form a frame.
    if (!known_type(rest[0]) || length > kMaxFrameBody) {
        broken_ = true;
        pending_.clear();
        start_ = 0;
        return std::nullopt;
    }
    if (rest.size() < kHeaderBytes + length) {
        return std::nullopt;
    }
    Frame frame{static_cast<FrameType>(rest[0]),
                {rest.begin() + kHeaderBytes, rest.begin() + kHeaderBytes + length}};
    // With 10 bytes pending and a header giving length 4, the frame takes the header plus 4 bytes,
    // and the rest stays for the next call.
    start_ += kHeaderBytes + length;
    if (start_ == pending_.size()) {
        pending_.clear();
        start_ = 0;
    }
    return frame;
}

bool receive_frames(int fd, FrameReader& reader, const std::function<void(const Frame&)>& take) {
    uint8_t buffer[1024];
    const long got = unix_socket::receive_some(fd, buffer);
    if (got > 0) {
        reader.feed({buffer, static_cast<size_t>(got)});
        while (const auto frame = reader.next()) {
            take(*frame);
        }
    }
    // Frames completed before a fault still reach take. False means end of stream, a read error or
    // a broken stream.
    return got > 0 && !reader.broken();
}

std::string endpoint_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset or empty runtime directory falls back to a per-user folder under /tmp, named by the
    // uid.
    const std::string base = runtime && *runtime ? std::string(runtime) + "/halvra"
                                                 : "/tmp/halvra-" + std::to_string(getuid());
    return base + "/virtual-hid";
}

bool create_endpoint_folder(const std::string& folder) {
    if (!path::create_folders(path::from_native(folder))) {
        return false;
    }
    // Only the owner may reach the sockets in the folder.
    chmod(folder.c_str(), 0700);
    return true;
}

} // namespace platform::devchannel::virtual_hid
