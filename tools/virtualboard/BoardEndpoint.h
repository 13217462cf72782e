#pragma once

#include "platform/devchannel/EventLoop.h"
#include "tools/virtualboard/VirtualKeyboard.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace virtualboard {

// Plugs a virtual keyboard in as a Unix socket endpoint "<name>.sock" in the folder of virtual
// devices, serving every host that connects on a thread of its own. Unplugging removes the
// endpoint and hangs up on the hosts; the keyboard keeps its state, as real hardware does.
class BoardEndpoint {
public:
    BoardEndpoint(VirtualKeyboard& keyboard, std::string folder, std::string name = "keyboard");
    ~BoardEndpoint();
    BoardEndpoint(const BoardEndpoint&) = delete;
    BoardEndpoint& operator=(const BoardEndpoint&) = delete;

    bool plug();
    void unplug();
    bool plugged() const;
    // Hosts connected now.
    size_t hosts() const;
    std::string path() const;

private:
    struct Host;

    void accept_host();
    void on_host_readable(const std::shared_ptr<Host>& host);
    void serve(Host& host);
    void drop_host(int fd);
    void send_to_hosts(uint8_t collection, std::span<const uint8_t> report);

    VirtualKeyboard& keyboard_;
    std::string folder_;
    std::string name_;
    int listen_fd_ = -1;
    platform::devchannel::EventLoop loop_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<Host>> hosts_;
};

} // namespace virtualboard
