/*
 * Serves a VirtualKeyboard to hosts over a listening Unix socket. plug creates the socket and
 * starts one thread running loop_, and accept_host and on_host_readable are called on that thread.
 * Each new host first gets the device's hello; after that its output frames go to the keyboard and
 * its get-answer frames are answered from the keyboard. Input reports raised by the keyboard reach
 * every host through the sink set in the constructor, from whichever thread raised them. mutex_
 * guards listen_fd_ and hosts_, and each Host has its own write lock so that frames from different
 * threads do not interleave on one socket.
 */
#include "tools/virtualboard/BoardEndpoint.h"

#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

namespace virtualboard {

using namespace platform::devchannel;
using namespace platform::devchannel::virtual_hid;

// A Host is shared between hosts_ and its loop callback, so it outlives drop_host while a callback
// still runs; its destructor closes the socket when the last owner lets go.
struct BoardEndpoint::Host {
    int fd = -1;
    FrameReader reader;
    std::mutex write_mutex;

    ~Host() {
        if (fd >= 0) {
            close(fd);
        }
    }
    void send(const std::vector<uint8_t>& frame) {
        std::lock_guard lock(write_mutex);
        unix_socket::send_all(fd, frame);
    }
};

BoardEndpoint::BoardEndpoint(VirtualKeyboard& keyboard, std::string folder, std::string name)
    : keyboard_(keyboard), folder_(std::move(folder)), name_(std::move(name)) {
    // The sink captures this; the destructor unplugs first and then clears the sink, so the
    // keyboard cannot call into a destroyed endpoint.
    keyboard_.set_input_sink([this](uint8_t collection, std::span<const uint8_t> report) {
        send_to_hosts(collection, report);
    });
}

BoardEndpoint::~BoardEndpoint() {
    unplug();
    keyboard_.set_input_sink(nullptr);
}

std::string BoardEndpoint::path() const {
    return folder_ + "/" + name_ + kEndpointExtension;
}

// On a failure to create the folder or to listen, listen_fd_ stays -1 and the endpoint stays
// unplugged.
bool BoardEndpoint::plug() {
    if (plugged()) {
        return true;
    }
    if (!create_endpoint_folder(folder_)) {
        return false;
    }
    const int fd = unix_socket::listen_at(path());
    if (fd < 0) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        listen_fd_ = fd;
    }
    loop_.rearm();
    loop_.add(fd, [this](short) { accept_host(); });
    // The thread captures this; unplug joins it, and the destructor calls unplug.
    thread_ = std::thread([this] { loop_.run(); });
    return true;
}

void BoardEndpoint::unplug() {
    if (!plugged()) {
        return;
    }
    // The path is removed first, so that no new host can connect by name while the rest is torn
    // down.
    unlink(path().c_str());
    // The loop is stopped and its thread joined before hosts_ is touched, so no callback runs
    // while the hosts are being hung up.
    loop_.quit();
    if (thread_.joinable()) {
        thread_.join();
    }
    // hosts_ and listen_fd_ are swapped out under the lock, which makes plugged() false; the
    // socket work then runs outside the lock.
    std::map<int, std::shared_ptr<Host>> hosts;
    int listen_fd = -1;
    {
        std::lock_guard lock(mutex_);
        hosts.swap(hosts_);
        std::swap(listen_fd, listen_fd_);
    }
    for (const auto& [fd, host] : hosts) {
        loop_.remove(fd);
        // shutdown hangs up without closing; each socket is closed by its Host's destructor once
        // the local map and the removed callbacks release it.
        shutdown(fd, SHUT_RDWR);
    }
    loop_.remove(listen_fd);
    close(listen_fd);
}

bool BoardEndpoint::plugged() const {
    std::lock_guard lock(mutex_);
    return listen_fd_ >= 0;
}

size_t BoardEndpoint::hosts() const {
    std::lock_guard lock(mutex_);
    return hosts_.size();
}

void BoardEndpoint::accept_host() {
    auto host = std::make_shared<Host>();
    // SOCK_CLOEXEC keeps the accepted socket from being inherited across exec. On failure the Host
    // is dropped with fd -1, so its destructor closes nothing.
    host->fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (host->fd < 0) {
        return;
    }
    // The host joins and gets its hello under one lock, so that no input report sent from
    // another thread can overtake the hello or miss the host.
    // (The keyboard's lock is never taken inside this one: its reports come the other way.)
    const auto hello = encode_hello(keyboard_.device_info());
    {
        std::lock_guard lock(mutex_);
        hosts_[host->fd] = host;
        host->send(hello);
    }
    loop_.add(host->fd, [this, host](short) { on_host_readable(host); });
}

void BoardEndpoint::on_host_readable(const std::shared_ptr<Host>& host) {
    // receive_frames calls serve for each complete frame; a false result means the host hung up or
    // the read failed.
    const bool alive =
        receive_frames(host->fd, host->reader, [&](const Frame& frame) { serve(*host, frame); });
    if (!alive) {
        drop_host(host->fd);
    }
}

// Frames that fail to decode are ignored, as are frame types other than output and get_answer.
void BoardEndpoint::serve(Host& host, const Frame& frame) {
    const bool is_output = frame.type == FrameType::output;
    const auto body = decode_report(frame.body, is_output);
    if (!body) {
        return;
    }
    if (is_output) {
        keyboard_.receive_output(body->collection, body->report);
    } else if (frame.type == FrameType::get_answer) {
        host.send(
            encode_report(FrameType::answer, body->collection, keyboard_.answer(body->collection)));
    }
}

// The socket is removed from the loop before the entry is erased; the socket closes only when the
// last shared owner, possibly a running callback, releases the Host.
void BoardEndpoint::drop_host(int fd) {
    loop_.remove(fd);
    std::lock_guard lock(mutex_);
    hosts_.erase(fd);
}

// Runs with the keyboard's lock held, because the keyboard calls its sink from inside its locked
// methods. This endpoint's lock is therefore taken only to copy the host list, and each send runs
// outside it under the host's own lock.
void BoardEndpoint::send_to_hosts(uint8_t collection, std::span<const uint8_t> report) {
    const auto frame = encode_report(FrameType::input, collection, report);
    std::vector<std::shared_ptr<Host>> hosts;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [fd, host] : hosts_) {
            hosts.push_back(host);
        }
    }
    for (const auto& host : hosts) {
        host->send(frame);
    }
}

} // namespace virtualboard
