// What the device channel adds to each report on the real clock, against the virtual keyboard
// in the same process: a command write, a command with its answer, a 21-report read-back.

#include "platform/devchannel/Channel.h"
#include "platform/devchannel/VirtualBackend.h"
#include "suite/DeviceProtocol.h"
#include "tools/virtualboard/BoardEndpoint.h"

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <filesystem>
#include <unistd.h>

using namespace platform::devchannel;

namespace {

// Couples a virtual keyboard, exposed through a BoardEndpoint in a per-process temporary folder,
// to a Channel whose sole backend reads that folder.
class Rig {
public:
    Rig() {
        folder_ =
            std::filesystem::temp_directory_path() / ("bench-dev-" + std::to_string(getpid()));
        endpoint_ = std::make_unique<virtualboard::BoardEndpoint>(keyboard_, folder_.string());
        endpoint_->plug();
        std::vector<std::unique_ptr<Backend>> backends;
        backends.push_back(std::make_unique<VirtualBackend>(folder_.string()));
        channel_ = std::make_unique<Channel>(std::move(backends));
        MatchRecord match{
            suite::protocol::kVendorId, suite::protocol::kProductId, 1, {{0x0001, 0xFF01}}};
        // Restricts the channel to devices carrying the protocol's vendor and product ids.
        channel_->set_match(&match);
        // Counts each input report under the mutex and wakes wait_inputs.
        channel_->set_input_callback([this](uint32_t, const uint8_t*, uint32_t) {
            std::lock_guard lock(mutex_);
            ++inputs_;
            changed_.notify_all();
        });
        channel_->start(
            [this](uint32_t, std::span<const _DEVICE_STATE> notices) {
                // Keeps the id of the last device in the notices; command and answer address that
                // device.
                id_ = notices.back().device_id;
            },
            0x502);
    }
    ~Rig() {
        // The channel goes first so it stops using the endpoint before the endpoint, and then its
        // folder, are removed.
        channel_.reset();
        endpoint_.reset();
        std::filesystem::remove_all(folder_);
    }
    bool command(std::initializer_list<uint8_t> bytes) {
        // Unlisted bytes stay zero: {0x07, 0x11, 0x00} becomes the 8-byte report 07 11 00 00 00 00
        // 00 00.
        uint8_t report[8] = {};
        std::copy(bytes.begin(), bytes.end(), report);
        return channel_->write_report(id_, report, 8);
    }
    bool answer() {
        uint8_t report[8];
        return channel_->read_report(id_, report, 8);
    }
    void wait_inputs(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return inputs_ >= count; });
        // Resets the count once reached, so the next call counts only reports from this point; any
        // surplus reports already counted are dropped from the tally.
        inputs_ = 0;
    }

private:
    std::filesystem::path folder_;
    virtualboard::VirtualKeyboard keyboard_;
    std::unique_ptr<virtualboard::BoardEndpoint> endpoint_;
    std::unique_ptr<Channel> channel_;
    uint32_t id_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t inputs_ = 0;
};

void BM_CommandWrite(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.command({0x07, 0x11, 0x00}));
    }
    rig.answer(); // lets the keyboard drain before the rig goes
}
BENCHMARK(BM_CommandWrite);

void BM_CommandWithAnswer(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.command({0x07, 0x83});
        benchmark::DoNotOptimize(rig.answer());
    }
}
BENCHMARK(BM_CommandWithAnswer);

void BM_MatrixReadBack(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.command({0x07, 0x84, 0x01});
        // Each read-back command is complete only when all 21 of its reports have arrived.
        rig.wait_inputs(21);
    }
}
BENCHMARK(BM_MatrixReadBack);

} // namespace

BENCHMARK_MAIN();
