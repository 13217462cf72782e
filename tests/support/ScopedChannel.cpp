#include "tests/support/ScopedChannel.h"

#include "platform/devchannel/DevChannel.h"

namespace {

std::vector<std::unique_ptr<platform::devchannel::Backend>>
OneBackend(std::unique_ptr<platform::devchannel::Backend> backend) {
    std::vector<std::unique_ptr<platform::devchannel::Backend>> backends;
    backends.push_back(std::move(backend));
    return backends;
}

} // namespace

ScopedChannel::ScopedChannel(std::unique_ptr<platform::devchannel::Backend> backend)
    : ScopedChannel(OneBackend(std::move(backend))) {}

ScopedChannel::ScopedChannel(std::vector<std::unique_ptr<platform::devchannel::Backend>> backends)
    : channel_(std::make_unique<platform::devchannel::Channel>(std::move(backends))) {
    platform::devchannel::set_process_channel(channel_.get());
}

// The channel stops its backends before the process forgets it, so that a notice still on its
// way finds the channel it came from.
ScopedChannel::~ScopedChannel() {
    channel_.reset();
    platform::devchannel::set_process_channel(nullptr);
}
