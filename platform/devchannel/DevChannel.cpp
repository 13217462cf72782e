/*
 * Exposes the device channel as free functions, each forwarding to one process-wide Channel and
 * turning its boolean result into 1 or 0. That Channel is the one installed through
 * set_process_channel when there is one. Otherwise it is a default built on first use, holding a
 * virtual backend followed by a hidraw backend. The trailing reserved arguments are ignored. Both
 * write functions reach the same write_report call.
 */
#include "platform/devchannel/DevChannel.h"

#include "platform/devchannel/HidrawBackend.h"
#include "platform/devchannel/NodeIo.h"
#include "platform/devchannel/UdevWatch.h"
#include "platform/devchannel/VirtualBackend.h"
#include "platform/devchannel/VirtualProtocol.h"

#include <atomic>

namespace platform::devchannel {
namespace {

// Keyboards follow udev where it runs; elsewhere (a container) the folder of device nodes.
std::unique_ptr<Backend> hidraw_backend() {
    // UdevWatch events carry node and HID device paths, so the watch-taking constructor is used;
    // otherwise HidrawBackend builds its own FolderWatch over the default folders.
    if (UdevWatch::available()) {
        return std::make_unique<HidrawBackend>(std::make_unique<UdevWatch>(), system_node_io());
    }
    return std::make_unique<HidrawBackend>(HidrawFolders{}, system_node_io());
}

Channel& default_channel() {
    // A function-local static is built once, on first call, with thread-safe initialization; the
    // virtual backend is pushed first, so that is the order the Channel receives them in.
    static Channel channel([] {
        std::vector<std::unique_ptr<Backend>> backends;
        backends.push_back(std::make_unique<VirtualBackend>(virtual_hid::endpoint_folder()));
        backends.push_back(hidraw_backend());
        return backends;
    }());
    return channel;
}

// Atomic so that installing and reading the channel from different threads cannot tear the
// pointer; it does not own or keep alive the installed channel.
std::atomic<Channel*> g_channel{nullptr};

} // namespace

Channel& process_channel() {
    Channel* installed = g_channel.load();
    return installed ? *installed : default_channel();
}

void set_process_channel(Channel* channel) {
    g_channel.store(channel);
}

int set_match(const MatchRecord* match, uint32_t) {
    process_channel().set_match(match);
    // The channel's set_match gives no result, so this reports success whatever the record holds.
    return 1;
}

int set_input_callback(InputCallback callback, uint32_t) {
    process_channel().set_input_callback(std::move(callback));
    return 1;
}

int start(NoticeSink sink, uint32_t message, uint32_t) {
    return process_channel().start(std::move(sink), message) ? 1 : 0;
}

int stop(uint32_t) {
    process_channel().stop();
    return 1;
}

int write_command_report(uint32_t device_id, const uint8_t* buffer, uint32_t length, uint32_t) {
    return process_channel().write_report(device_id, buffer, length) ? 1 : 0;
}

int read_report(uint32_t device_id, uint8_t* buffer, uint32_t length, uint32_t) {
    return process_channel().read_report(device_id, buffer, length) ? 1 : 0;
}

int write_data_report(uint32_t device_id, const uint8_t* buffer, uint32_t length, uint32_t) {
    return process_channel().write_report(device_id, buffer, length) ? 1 : 0;
}

uint16_t firmware_version() {
    return process_channel().firmware_version();
}

} // namespace platform::devchannel
