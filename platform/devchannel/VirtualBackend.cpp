/*
 * Turns each socket endpoint in the watched folder into an open device. appeared connects, waits
 * for a hello whose ids match those given to start, and registers the endpoint. From then on,
 * on_readable feeds arriving bytes to take_frame, which forwards input reports to the events and
 * hands answers to a waiting read_answer. Writes and answer requests leave through Endpoint::send
 * under the endpoint's write lock. read_answer then sleeps on the endpoint's condition until the
 * answer arrives, the device closes or the time-out passes.
 */
#include "platform/devchannel/VirtualBackend.h"

#include "platform/base/Clock.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualProtocol.h"

#include <algorithm>
#include <condition_variable>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::devchannel {

using namespace virtual_hid;

struct VirtualBackend::Endpoint final : OpenDevice {
    FrameReader reader;
    std::mutex write_mutex;
    // Stops a second request from resetting or taking the answer meant for the first.
    std::mutex request_mutex; // one answer read at a time
    // Guards answer and closed, which take_frame and closing set from the reading side.
    std::mutex answer_mutex;
    std::condition_variable answer_changed;
    std::optional<std::vector<uint8_t>> answer;
    bool closed = false;
    // The tail of a frame that a stalled device did not take in time. It goes out before any
    // later frame, so the stream stays whole.
    std::vector<uint8_t> unsent;

    ~Endpoint() override {
        if (fd >= 0) {
            close(fd);
        }
    }
    // False when the device is gone or did not take the frame within the write deadline.
    bool send(const std::vector<uint8_t>& frame) {
        // The write lock also covers the leftover tail, so two writers cannot interleave the bytes
        // of their frames.
        std::lock_guard lock(write_mutex);
        // While an earlier tail is still stuck, the new frame is not sent at all and is lost; only
        // the tail keeps its place in the stream.
        if (!flush_unsent()) {
            return false;
        }
        const long sent = unix_socket::send_within(fd, frame, VirtualBackend::kWriteDeadlineMs);
        if (sent < 0) {
            return false;
        }
        // With a 20-byte frame of which the device took 12, the last 8 bytes wait in unsent and
        // the call reports false.
        unsent.assign(frame.begin() + sent, frame.end());
        return unsent.empty();
    }

private:
    bool flush_unsent() {
        if (unsent.empty()) {
            return true;
        }
        const long sent = unix_socket::send_within(fd, unsent, VirtualBackend::kWriteDeadlineMs);
        if (sent < 0) {
            return false;
        }
        unsent.erase(unsent.begin(), unsent.begin() + sent);
        return unsent.empty();
    }
};

namespace {

bool is_endpoint_name(const std::string& name) {
    const std::string extension = kEndpointExtension;
    // The name needs at least one character before the extension, so the extension alone is not an
    // endpoint.
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// Reads until the first frame is complete, for at most the hello time-out.
std::optional<Frame> first_frame(int fd, FrameReader& reader) {
    uint8_t buffer[512];
    // Each wait restarts the full hello time-out, so the time-out bounds the silence between
    // reads, not the whole handshake.
    while (unix_socket::wait_readable(fd, VirtualBackend::kHelloTimeoutMs)) {
        const long got = unix_socket::receive_some(fd, buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        reader.feed({buffer, static_cast<size_t>(got)});
        // Frames that follow the first stay in the reader for the caller.
        if (auto frame = reader.next()) {
            return frame;
        }
        if (reader.broken()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

VirtualBackend::VirtualBackend(std::string folder)
    : folder_(std::move(folder)), watch_(folder_, folder_) {}

VirtualBackend::~VirtualBackend() {
    stop();
}

bool VirtualBackend::start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) {
    return create_endpoint_folder(folder_) && start_watching(events, vendor_id, product_id, watch_);
}

void VirtualBackend::appeared(const DeviceWatch::Event& entry) {
    const std::string& name = entry.name;
    if (!is_endpoint_name(name) || known(name)) {
        return;
    }
    auto endpoint = std::make_shared<Endpoint>();
    endpoint->name = name;
    endpoint->fd = unix_socket::connect_to(folder_ + "/" + name);
    const auto hello =
        endpoint->fd >= 0 ? first_frame(endpoint->fd, endpoint->reader) : std::optional<Frame>();
    const auto device = hello && hello->type == FrameType::hello ? decode_hello(hello->body)
                                                                 : std::optional<DeviceInfo>();
    if (!device || device->vendor_id != vendor_id_ || device->product_id != product_id_) {
        // Returning drops the only reference, so the destructor closes the connection to a device
        // that is not the one asked for.
        return;
    }
    add(endpoint, *device, [this, endpoint] { on_readable(endpoint); });
    // Reports that came together with the hello.
    while (const auto frame = endpoint->reader.next()) {
        take_frame(*endpoint, *frame);
    }
}

void VirtualBackend::closing(OpenDevice& device) {
    auto& endpoint = static_cast<Endpoint&>(device);
    // Shutting down wakes anything blocked on the socket, and closed lets a waiting read_answer
    // give up at once instead of after the full time-out.
    shutdown(endpoint.fd, SHUT_RDWR);
    std::lock_guard lock(endpoint.answer_mutex);
    endpoint.closed = true;
    endpoint.answer_changed.notify_all();
}

void VirtualBackend::on_readable(const std::shared_ptr<Endpoint>& endpoint) {
    const bool alive = receive_frames(endpoint->fd, endpoint->reader,
                                      [&](const Frame& frame) { take_frame(*endpoint, frame); });
    if (!alive) {
        // There is one receive per readiness. End of stream, a read error or a broken frame stream
        // each remove the device.
        drop(endpoint->key);
    }
}

void VirtualBackend::take_frame(Endpoint& endpoint, const Frame& frame) {
    // Each frame kind read here must carry a collection and at least one report byte, or it is
    // ignored, as are all kinds other than input and answer.
    const auto body = decode_report(frame.body, true);
    if (!body) {
        return;
    }
    if (frame.type == FrameType::input) {
        events_->input_report(endpoint.key, body->collection, body->report);
    } else if (frame.type == FrameType::answer) {
        std::lock_guard lock(endpoint.answer_mutex);
        endpoint.answer = body->report;
        endpoint.answer_changed.notify_all();
    }
}

std::shared_ptr<VirtualBackend::Endpoint> VirtualBackend::find(uint64_t key) {
    return std::static_pointer_cast<Endpoint>(find_device(key));
}

bool VirtualBackend::write(uint64_t device_key, size_t collection,
                           std::span<const uint8_t> report) {
    const auto endpoint = find(device_key);
    // The collection is checked before it is narrowed to a byte, so 300 cannot wrap to 44.
    return endpoint && collection < kMaxCollections &&
           endpoint->send(
               encode_report(FrameType::output, static_cast<uint8_t>(collection), report));
}

bool VirtualBackend::read_answer(uint64_t device_key, size_t collection,
                                 std::span<uint8_t> answer) {
    const auto endpoint = find(device_key);
    if (!endpoint || collection >= kMaxCollections) {
        return false;
    }
    std::lock_guard request(endpoint->request_mutex);
    // The answer lock is taken before the request goes out and is released only inside the wait.
    // An answer that comes back at once must wait for the lock, so reset cannot wipe it and its
    // notify cannot go unheard.
    std::unique_lock lock(endpoint->answer_mutex);
    endpoint->answer.reset();
    const uint8_t which = static_cast<uint8_t>(collection);
    // The get_answer body is the collection's number alone.
    if (!endpoint->send(encode_frame(FrameType::get_answer, {&which, 1}))) {
        return false;
    }
    current_clock().wait_for(endpoint->answer_changed, lock, kAnswerTimeoutMs,
                             [&] { return endpoint->answer.has_value() || endpoint->closed; });
    // Covers both a time-out and a close without an answer.
    if (!endpoint->answer) {
        return false;
    }
    // The caller's buffer is zero-filled, then given as much of the answer as fits. An 8-byte
    // buffer and a 5-byte answer leave the last 3 bytes at 0, and a longer answer is cut.
    std::fill(answer.begin(), answer.end(), 0);
    std::copy_n(endpoint->answer->begin(), std::min(answer.size(), endpoint->answer->size()),
                answer.begin());
    return true;
}

} // namespace platform::devchannel
