/*
 * Test doubles for the hidraw backend. FakeNodeIo plays the kernel side of node I/O, and Recorder
 * collects the BackendEvents the backend raises. A test feeds input by writing packets into the
 * device end that open_node stored for the node's path, and the backend reads them back through
 * read_report. Whatever the backend writes or sets lands in outputs and features_set for the test
 * to inspect. Each class guards its data with its own mutex, since backend threads and the test
 * thread reach it at the same time.
 */
#pragma once

#include "platform/devchannel/Backend.h"
#include "platform/devchannel/NodeIo.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace hidraw_fakes {

using namespace platform::devchannel;

// Stands in for the kernel: each opened node is one end of a packet socket pair whose other end
// the test holds as the device. Feature reads answer with a set report.
class FakeNodeIo final : public NodeIo {
public:
    std::mutex mutex;
    // Device end of each opened node, keyed by path; opening the same path again replaces the
    // entry.
    std::map<std::string, int> device_ends;
    std::vector<std::vector<uint8_t>> outputs, features_set;
    std::vector<uint8_t> feature_answer;
    // Whether a node may be opened now; by default when its file exists.
    std::function<bool(const std::string&)> openable = [](const std::string& path) {
        return std::filesystem::exists(path);
    };

    int open_node(const std::string& path) override {
        std::lock_guard lock(mutex);
        int ends[2];
        // A sequenced-packet pair keeps each report a separate message, so one recv returns one
        // whole report.
        if (!openable(path) || socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
            return -1;
        }
        // The backend gets ends[0]; the test writes into ends[1] to act as the device.
        device_ends[path] = ends[1];
        return ends[0];
    }
    void close_node(int fd) override { close(fd); }
    long read_report(int fd, std::span<uint8_t> buffer) override {
        // Non-blocking: with no report queued, recv returns -1 at once instead of stalling the
        // reader.
        return recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    }
    bool write_output(int, std::span<const uint8_t> report) override {
        std::lock_guard lock(mutex);
        outputs.emplace_back(report.begin(), report.end());
        return true;
    }
    bool set_feature(int, std::span<const uint8_t> report) override {
        std::lock_guard lock(mutex);
        features_set.emplace_back(report.begin(), report.end());
        return true;
    }
    long get_feature(int, std::span<uint8_t> buffer) override {
        std::lock_guard lock(mutex);
        // On the way in, buffer[0] holds the requested report id, so only a request for the id
        // that feature_answer starts with succeeds. For example, an answer {7, ...} serves a
        // buffer starting with 7 and refuses one starting with 8. An empty answer refuses every
        // request.
        if (feature_answer.empty() || feature_answer[0] != buffer[0]) {
            return -1;
        }
        const size_t n = std::min(buffer.size(), feature_answer.size());
        std::copy_n(feature_answer.begin(), n, buffer.begin());
        return static_cast<long>(n);
    }
    long get_input(int, std::span<uint8_t>) override { return -1; }
};

// Collects what the backend reports, from whichever thread.
class Recorder final : public BackendEvents {
public:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<uint64_t, DeviceInfo>> arrivals;
    std::vector<uint64_t> removals;
    std::vector<std::pair<size_t, std::vector<uint8_t>>> inputs;

    void device_arrived(uint64_t key, const DeviceInfo& device) override {
        notify([&] { arrivals.push_back({key, device}); });
    }
    void device_removed(uint64_t key) override {
        notify([&] { removals.push_back(key); });
    }
    void input_report(uint64_t, size_t collection, std::span<const uint8_t> report) override {
        notify([&] { inputs.push_back({collection, {report.begin(), report.end()}}); });
    }
    template <typename Ready>
    bool wait(Ready ready) {
        std::unique_lock lock(mutex);
        // Returns false if ready still fails after three seconds, so a test asserts the result
        // instead of hanging.
        return changed.wait_for(lock, std::chrono::seconds(3), ready);
    }

private:
    template <typename Change>
    void notify(Change change) {
        std::lock_guard lock(mutex);
        // The change happens under the lock that wait holds while checking ready, so no change
        // slips in between a check and the sleep.
        change();
        changed.notify_all();
    }
};

} // namespace hidraw_fakes
