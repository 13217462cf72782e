#pragma once

#include "platform/devchannel/Channel.h"
#include "platform/devchannel/Records.h"

#include <cstdint>

// The process's device channel, one function per operation the agent relies on. Results follow
// the channel's convention: non-zero means success. The trailing reserved arguments are passed
// as 0.
//
// Order to open: stop() if open, set_match(), set_input_callback(), start(). To reset: an
// all-zero set_match(), a null set_input_callback(), stop(), then open again.
namespace platform::devchannel {

int set_match(const MatchRecord* match, uint32_t reserved = 0);
int set_input_callback(InputCallback callback, uint32_t reserved = 0);
// Monitors the matching collections; each arrival and removal reaches sink with the given
// message number, synchronously. Collections already present are announced before it returns.
int start(NoticeSink sink, uint32_t message, uint32_t reserved = 0);
int stop(uint32_t reserved = 0);
int write_command_report(uint32_t device_id, const uint8_t* buffer, uint32_t length,
                         uint32_t reserved = 0);
// Fills buffer with the device's answer to the last command.
int read_report(uint32_t device_id, uint8_t* buffer, uint32_t length, uint32_t reserved = 0);
int write_data_report(uint32_t device_id, const uint8_t* buffer, uint32_t length,
                      uint32_t reserved = 0);
uint16_t firmware_version();

// The channel behind the functions above: by default the virtual and the hidraw backends.
Channel& process_channel();
// Installs another channel for the process (tests); nullptr restores the default one. The
// caller keeps it alive.
void set_process_channel(Channel* channel);

} // namespace platform::devchannel
