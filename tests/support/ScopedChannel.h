#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/Channel.h"

#include <memory>
#include <vector>

// A device channel over the given backends as the process channel for as long as it lives.
class ScopedChannel {
public:
    explicit ScopedChannel(std::unique_ptr<platform::devchannel::Backend> backend);
    explicit ScopedChannel(std::vector<std::unique_ptr<platform::devchannel::Backend>> backends);
    ~ScopedChannel();
    ScopedChannel(const ScopedChannel&) = delete;
    ScopedChannel& operator=(const ScopedChannel&) = delete;

    platform::devchannel::Channel& channel() { return *channel_; }

private:
    std::unique_ptr<platform::devchannel::Channel> channel_;
};
