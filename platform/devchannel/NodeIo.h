#pragma once

#include <cstdint>
#include <span>
#include <string>

// The file operations the hidraw backend performs on a device node, behind one seam so that
// tests can stand in for the kernel.
namespace platform::devchannel {

class NodeIo {
public:
    static constexpr int kWriteDeadlineMs = 100;

    virtual ~NodeIo() = default;
    // A descriptor open for reading and writing (non-blocking reads), or -1.
    virtual int open_node(const std::string& path) = 0;
    virtual void close_node(int fd) = 0;
    // One input report (with report number when the device numbers its reports); the count,
    // 0 at end of file, -1 on error. Never blocks.
    virtual long read_report(int fd, std::span<uint8_t> buffer) = 0;
    // report starts with the report number (0 for unnumbered reports). A device that takes no
    // report for kWriteDeadlineMs of real time fails the write instead of blocking the caller.
    virtual bool write_output(int fd, std::span<const uint8_t> report) = 0;
    virtual bool set_feature(int fd, std::span<const uint8_t> report) = 0;
    // buffer[0] holds the report number on the call; on return the report with its number.
    virtual long get_feature(int fd, std::span<uint8_t> buffer) = 0;
    virtual long get_input(int fd, std::span<uint8_t> buffer) = 0;
};

// The kernel's hidraw nodes.
NodeIo& system_node_io();

} // namespace platform::devchannel
