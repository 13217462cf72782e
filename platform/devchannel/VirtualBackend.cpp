#include "platform/devchannel/VirtualBackend.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualProtocol.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::devchannel {

using namespace virtual_hid;

struct VirtualBackend::Endpoint {
    int fd = -1;
    std::string name;
    uint64_t key = 0;
    FrameReader reader;
    std::mutex write_mutex;
    std::mutex request_mutex; // one answer read at a time
    std::mutex answer_mutex;
    std::condition_variable answer_changed;
    std::optional<std::vector<uint8_t>> answer;
    bool closed = false;

    ~Endpoint() {
        if (fd >= 0) {
            close(fd);
        }
    }
    bool send(const std::vector<uint8_t>& frame) {
        std::lock_guard lock(write_mutex);
        return unix_socket::send_all(fd, frame);
    }
    void hang_up() {
        shutdown(fd, SHUT_RDWR);
        std::lock_guard lock(answer_mutex);
        closed = true;
        answer_changed.notify_all();
    }
};

namespace {

bool is_endpoint_name(const std::string& name) {
    const std::string extension = kEndpointExtension;
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// Reads until the first frame is complete, for at most the hello time-out.
std::optional<Frame> first_frame(int fd, FrameReader& reader) {
    uint8_t buffer[512];
    while (unix_socket::wait_readable(fd, VirtualBackend::kHelloTimeoutMs)) {
        const long got = unix_socket::receive_some(fd, buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        reader.feed({buffer, static_cast<size_t>(got)});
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

VirtualBackend::VirtualBackend(std::string folder) : folder_(std::move(folder)) {}

VirtualBackend::~VirtualBackend() {
    stop();
}

bool VirtualBackend::start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) {
    stop();
    events_ = &events;
    vendor_id_ = vendor_id;
    product_id_ = product_id;
    create_endpoint_folder(folder_);
    if (!watch_.open(folder_)) {
        log::warning("virtual devices: cannot watch " + folder_);
        return false;
    }
    loop_.rearm();
    loop_.add(watch_.fd(), [this](short) { on_folder_change(); });
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        connect_endpoint(entry.path().filename().string());
    }
    thread_ = std::thread([this] { loop_.run(); });
    return true;
}

void VirtualBackend::stop() {
    loop_.quit();
    if (thread_.joinable()) {
        thread_.join();
    }
    std::map<uint64_t, std::shared_ptr<Endpoint>> endpoints;
    {
        std::lock_guard lock(mutex_);
        endpoints.swap(endpoints_);
    }
    for (auto& [key, endpoint] : endpoints) {
        loop_.remove(endpoint->fd);
        endpoint->hang_up();
    }
    loop_.remove(watch_.fd());
    watch_.close();
}

void VirtualBackend::connect_endpoint(const std::string& name) {
    if (!is_endpoint_name(name)) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, endpoint] : endpoints_) {
            if (endpoint->name == name) {
                return;
            }
        }
    }
    auto endpoint = std::make_shared<Endpoint>();
    endpoint->name = name;
    endpoint->fd = unix_socket::connect_to(folder_ + "/" + name);
    const auto hello = endpoint->fd >= 0 ? first_frame(endpoint->fd, endpoint->reader)
                                         : std::optional<Frame>();
    const auto device = hello && hello->type == FrameType::hello ? decode_hello(hello->body)
                                                                 : std::optional<DeviceInfo>();
    const bool wanted = device && (vendor_id_ == 0 || device->vendor_id == vendor_id_) &&
                        (product_id_ == 0 || device->product_id == product_id_);
    if (!wanted) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        endpoint->key = next_key_++;
        endpoints_[endpoint->key] = endpoint;
    }
    loop_.add(endpoint->fd, [this, endpoint](short) { on_readable(endpoint); });
    events_->device_arrived(endpoint->key, *device);
    take_frames(*endpoint);
}

void VirtualBackend::drop_endpoint(uint64_t key) {
    std::shared_ptr<Endpoint> endpoint;
    {
        std::lock_guard lock(mutex_);
        const auto it = endpoints_.find(key);
        if (it == endpoints_.end()) {
            return;
        }
        endpoint = it->second;
        endpoints_.erase(it);
    }
    loop_.remove(endpoint->fd);
    endpoint->hang_up();
    events_->device_removed(key);
}

void VirtualBackend::on_folder_change() {
    for (const auto& event : watch_.read_events()) {
        if (event.change == FolderWatch::Change::appeared) {
            connect_endpoint(event.name);
            continue;
        }
        if (event.change != FolderWatch::Change::disappeared) {
            continue;
        }
        std::optional<uint64_t> gone;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [key, endpoint] : endpoints_) {
                if (endpoint->name == event.name) {
                    gone = key;
                }
            }
        }
        if (gone) {
            drop_endpoint(*gone);
        }
    }
}

void VirtualBackend::on_readable(const std::shared_ptr<Endpoint>& endpoint) {
    uint8_t buffer[1024];
    const long got = unix_socket::receive_some(endpoint->fd, buffer);
    if (got > 0) {
        endpoint->reader.feed({buffer, static_cast<size_t>(got)});
        take_frames(*endpoint);
    }
    if (got <= 0 || endpoint->reader.broken()) {
        drop_endpoint(endpoint->key);
    }
}

void VirtualBackend::take_frames(Endpoint& endpoint) {
    while (auto frame = endpoint.reader.next()) {
        const auto body = decode_report(frame->body, true);
        if (!body) {
            continue;
        }
        if (frame->type == FrameType::input) {
            events_->input_report(endpoint.key, body->collection, body->report);
        } else if (frame->type == FrameType::answer) {
            std::lock_guard lock(endpoint.answer_mutex);
            endpoint.answer = body->report;
            endpoint.answer_changed.notify_all();
        }
    }
}

std::shared_ptr<VirtualBackend::Endpoint> VirtualBackend::find(uint64_t key) {
    std::lock_guard lock(mutex_);
    const auto it = endpoints_.find(key);
    return it == endpoints_.end() ? nullptr : it->second;
}

bool VirtualBackend::write(uint64_t device_key, size_t collection,
                           std::span<const uint8_t> report) {
    const auto endpoint = find(device_key);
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
    std::unique_lock lock(endpoint->answer_mutex);
    endpoint->answer.reset();
    const uint8_t which = static_cast<uint8_t>(collection);
    if (!endpoint->send(encode_frame(FrameType::get_answer, {&which, 1}))) {
        return false;
    }
    current_clock().wait_for(endpoint->answer_changed, lock, kAnswerTimeoutMs,
                             [&] { return endpoint->answer.has_value() || endpoint->closed; });
    if (!endpoint->answer) {
        return false;
    }
    std::fill(answer.begin(), answer.end(), 0);
    std::copy_n(endpoint->answer->begin(), std::min(answer.size(), endpoint->answer->size()),
                answer.begin());
    return true;
}

} // namespace platform::devchannel
