/*
 * Checks Channel, which combines several Backends, keeps only the devices and collections a
 * MatchRecord selects, gives each kept collection a device id, and reports arrivals and removals
 * to a sink as batches of _DEVICE_STATE notices tagged with a chosen message number. FakeBackend
 * replays its present devices through the BackendEvents handed to start, records writes and
 * answers reads with a fixed reply, and its events pointer lets tests play removals and input. The
 * last test drives the same path through the process-wide functions after set_process_channel.
 */
#include "platform/devchannel/Channel.h"

#include "platform/devchannel/DevChannel.h"
#include "suite/DeviceProtocol.h"
#include "tests/platform/devchannel/NoticeLog.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace platform::devchannel;

namespace {

// Message number passed to start and expected on every notice.
constexpr uint32_t kMessage = 0x502;

// Four collections as usage/usage-page pairs; keyboard_match leaves out the first, the boot
// keyboard, so three are announced.
const DeviceInfo kKeyboard{
    suite::protocol::kVendorId,
    suite::protocol::kProductId,
    0x0021,
    {{0x0006, 0x0001}, {0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}};

// A backend whose devices and traffic the test controls.
class FakeBackend final : public Backend {
public:
    // Devices announced on start, each under a key that is unique only within this backend.
    std::vector<std::pair<uint64_t, DeviceInfo>> present;
    // Set by start and cleared by stop; tests call it to play device events.
    BackendEvents* events = nullptr;
    // Set to false to make start fail.
    bool can_start = true;
    struct Write {
        uint64_t key;
        size_t collection;
        std::vector<uint8_t> bytes;
    };
    std::vector<Write> writes;
    // Copied into the front of every read buffer.
    std::vector<uint8_t> answer = {0x07, 0x83, 0x02};

    bool start(BackendEvents& e, uint16_t, uint16_t) override {
        if (!can_start) {
            return false;
        }
        events = &e;
        // Arrivals go out inside start, so a sink sees them on the starting thread before start
        // returns.
        for (const auto& [key, device] : present) {
            events->device_arrived(key, device);
        }
        return true;
    }
    void stop() override { events = nullptr; }
    bool write(uint64_t key, size_t collection, std::span<const uint8_t> report) override {
        writes.push_back({key, collection, {report.begin(), report.end()}});
        return true;
    }
    bool read_answer(uint64_t, size_t, std::span<uint8_t> out) override {
        // Zero-fills first so bytes past the reply read as 0.
        std::fill(out.begin(), out.end(), 0);
        std::copy(answer.begin(), answer.end(), out.begin());
        return true;
    }
};

class ChannelTest : public ::testing::Test {
protected:
    // Keeps raw pointers to both backends before ownership moves into channel_; they stay valid
    // while channel_ lives.
    ChannelTest() {
        auto first = std::make_unique<FakeBackend>();
        auto second = std::make_unique<FakeBackend>();
        fake_ = first.get();
        other_ = second.get();
        std::vector<std::unique_ptr<Backend>> backends;
        backends.push_back(std::move(first));
        backends.push_back(std::move(second));
        channel_ = std::make_unique<Channel>(std::move(backends));
    }
    // Collections present at start are announced on this thread, before start() returns.
    bool start() {
        return channel_->start(
            [this](uint32_t message, std::span<const _DEVICE_STATE> notices) {
                EXPECT_EQ(message, kMessage);
                // Confirms the start-time arrivals come synchronously on the test thread.
                EXPECT_EQ(std::this_thread::get_id(), test_thread_);
                notices_.insert(notices_.end(), notices.begin(), notices.end());
            },
            kMessage);
    }
    // Later notices come from the channel's own thread.
    bool start_logged() { return channel_->start(log_.sink(), kMessage); }

    const std::thread::id test_thread_ = std::this_thread::get_id();
    NoticeLog log_;

    FakeBackend* fake_;
    FakeBackend* other_;
    std::unique_ptr<Channel> channel_;
    // Filled by the sink in start(); start_logged() uses log_ instead.
    std::vector<_DEVICE_STATE> notices_;
};

} // namespace

TEST_F(ChannelTest, MatchingCollectionsAreAnnouncedBeforeStartReturns) {
    fake_->present = {{1, kKeyboard}};
    const MatchRecord match = keyboard_match();
    channel_->set_match(&match);
    ASSERT_TRUE(start());
    // Four collections are present, but the match keeps three.
    ASSERT_EQ(notices_.size(), 3u) << "the boot keyboard collection is not matched";
    const uint32_t expected[][2] = {{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notices_[i].state, kArrived);
        EXPECT_EQ(usage_of(notices_[i]), expected[i][0]);
        EXPECT_EQ(usage_page_of(notices_[i]), expected[i][1]);
        // Every id has non-zero low 16 bits.
        EXPECT_NE(notices_[i].device_id & 0xFFFF, 0u);
        EXPECT_EQ(notices_[i].reserved, 0u);
    }
    // Each collection of one device gets its own id.
    EXPECT_NE(notices_[0].device_id, notices_[1].device_id);
    EXPECT_EQ(channel_->firmware_version(), 0x0021);
}

TEST_F(ChannelTest, OnlyTheMatchedDeviceAndPairsCount) {
    DeviceInfo stranger = kKeyboard;
    stranger.product_id = 0x1234;
    fake_->present = {{1, stranger}};
    MatchRecord match = keyboard_match();
    // Keeping only the record's first pair leaves the 0x000C collection; fake_'s device fails on
    // product id, so the single notice comes from other_.
    match.pair_count = 1;
    other_->present = {{1, kKeyboard}};
    channel_->set_match(&match);
    ASSERT_TRUE(start());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(usage_page_of(notices_[0]), 0x000C);

    notices_.clear();
    const MatchRecord cleared{};
    // Starting again with an all-zero record announces nothing.
    channel_->set_match(&cleared);
    ASSERT_TRUE(start());
    EXPECT_TRUE(notices_.empty()) << "an all-zero match matches nothing";
}

TEST_F(ChannelTest, RemovalAnnouncesEachCollectionOfTheDevice) {
    fake_->present = {{1, kKeyboard}};
    other_->present = {{1, kKeyboard}}; // same key in another backend: a different device
    const MatchRecord match = keyboard_match();
    channel_->set_match(&match);
    ASSERT_TRUE(start_logged());
    // Two devices with three matched collections each give six arrivals.
    const auto arrivals = log_.wait_notices(6);
    ASSERT_EQ(arrivals.size(), 6u);
    // The removal comes from another thread, as a backend's own would.
    std::thread([&] { fake_->events->device_removed(1); }).join();
    const auto notices = log_.wait_notices(9);
    ASSERT_EQ(notices.size(), 9u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notices[6 + i].state, kRemoved);
        // Removals repeat the ids and usages of the first three arrivals, in the same order.
        EXPECT_EQ(notices[6 + i].device_id, arrivals[i].device_id);
        EXPECT_EQ(notices[6 + i].usage_and_page, arrivals[i].usage_and_page);
    }
    EXPECT_EQ(log_.messages(), std::vector<uint32_t>(9, kMessage));
    EXPECT_EQ(log_.batches(), (std::vector<size_t>{3, 3, 3})) << "one call per device";
    uint8_t report[8] = {0x07, 0x83};
    // arrivals[2] belonged to the removed device, so writing to it fails, while the other device's
    // collection still takes the write.
    EXPECT_FALSE(channel_->write_report(arrivals[2].device_id, report, 8));
    EXPECT_TRUE(channel_->write_report(arrivals[5].device_id, report, 8));
}

TEST_F(ChannelTest, StopDoesNotWaitForABlockedSink) {
    // A sink that sends to a window on the thread now calling stop() blocks until that thread
    // looks at its messages again; stop() must not wait for it.
    fake_->present = {{1, kKeyboard}};
    const MatchRecord match = keyboard_match();
    channel_->set_match(&match);
    // The sink's copies outlive this function on the notice thread: they share the gate.
    struct Gate {
        std::promise<void> entered, release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> first{true};
    };
    auto gate = std::make_shared<Gate>();
    // Copied so the sink captures only values and the shared gate, nothing owned by the fixture.
    const auto test_thread = test_thread_;
    ASSERT_TRUE(channel_->start(
        [gate, test_thread](uint32_t, std::span<const _DEVICE_STATE>) {
            // The start-time arrivals come on the test thread and pass straight through; only the
            // notice thread blocks.
            if (std::this_thread::get_id() != test_thread && gate->first.exchange(false)) {
                gate->entered.set_value();
                gate->released.wait();
            }
        },
        kMessage));
    std::thread([&] { fake_->events->device_removed(1); }).join();
    // Waits until the channel's thread is stuck inside the sink.
    gate->entered.get_future().wait();
    auto stopped = std::async(std::launch::async, [&] { channel_->stop(); });
    // stop must finish within five seconds while the sink is still blocked.
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Lets the blocked sink return so the notice thread can end.
    gate->release.set_value();
}

TEST_F(ChannelTest, ReportsTravelToTheCollectionOfTheirDeviceId) {
    fake_->present = {{7, kKeyboard}};
    const MatchRecord match = keyboard_match();
    channel_->set_match(&match);
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> inputs;
    channel_->set_input_callback([&](uint32_t id, const uint8_t* report, uint32_t length) {
        inputs.push_back({id, {report, report + length}});
    });
    ASSERT_TRUE(start());
    // The third notice is the usage page 0xFF01 collection.
    const uint32_t command_id = notices_[2].device_id;

    const uint8_t command[8] = {0x07, 0x83};
    EXPECT_TRUE(channel_->write_report(command_id, command, 8));
    ASSERT_EQ(fake_->writes.size(), 1u);
    EXPECT_EQ(fake_->writes[0].key, 7u);
    // The unmatched boot keyboard still counts, so the fourth collection has index 3.
    EXPECT_EQ(fake_->writes[0].collection, 3u) << "index among all the device's collections";
    uint8_t answer[8];
    EXPECT_TRUE(channel_->read_report(command_id, answer, 8));
    // The third byte comes from FakeBackend's reply.
    EXPECT_EQ(answer[2], 0x02);
    EXPECT_FALSE(channel_->write_report(0, command, 8)) << "device id 0 names nothing";
    // A zero length is refused.
    EXPECT_FALSE(channel_->write_report(command_id, command, 0));

    const uint8_t event[9] = {0x08, 0xFE, 0x04, 0x02};
    // Input from key 7, collection 3 reaches the callback under the id the channel gave that
    // collection.
    fake_->events->input_report(7, 3, event);
    fake_->events->input_report(7, 0, event); // the unmatched boot keyboard collection
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].first, command_id);
    EXPECT_EQ(inputs[0].second, std::vector<uint8_t>(std::begin(event), std::end(event)));

    // A null callback stops delivery, so the count stays at one.
    channel_->set_input_callback(nullptr);
    fake_->events->input_report(7, 3, event);
    EXPECT_EQ(inputs.size(), 1u);
}

TEST_F(ChannelTest, StopEndsNoticesAndAccess) {
    fake_->present = {{1, kKeyboard}};
    const MatchRecord match = keyboard_match();
    channel_->set_match(&match);
    ASSERT_TRUE(start());
    const uint32_t id = notices_[0].device_id;
    channel_->stop();
    // stop stops the backends too, which clears FakeBackend's events.
    EXPECT_EQ(fake_->events, nullptr);
    const uint8_t command[8] = {0x07};
    EXPECT_FALSE(channel_->write_report(id, command, 8));
    // Firmware reads 0 once no device is kept.
    EXPECT_EQ(channel_->firmware_version(), 0);

    fake_->can_start = false;
    other_->can_start = false;
    // start fails only when every backend failed to start.
    EXPECT_FALSE(start()) << "no backend could watch";
}

// The free functions act on the channel given to set_process_channel; each returns non-zero on
// success and 0 on failure.
TEST(DevChannelFunctions, OpenAndResetOrderOnTheProcessChannel) {
    auto fake = std::make_unique<FakeBackend>();
    fake->present = {{1, kKeyboard}};
    FakeBackend* backend = fake.get();
    std::vector<std::unique_ptr<Backend>> backends;
    backends.push_back(std::move(fake));
    Channel channel(std::move(backends));
    set_process_channel(&channel);

    std::vector<_DEVICE_STATE> notices;
    const auto sink = [&](uint32_t, std::span<const _DEVICE_STATE> batch) {
        notices.insert(notices.end(), batch.begin(), batch.end());
    };
    const MatchRecord match = keyboard_match();
    // The match and input callback are set before start, which then announces three collections at
    // once.
    EXPECT_NE(set_match(&match, 0), 0);
    EXPECT_NE(set_input_callback([](uint32_t, const uint8_t*, uint32_t) {}, 0), 0);
    EXPECT_NE(start(sink, kMessage, 0), 0);
    EXPECT_EQ(notices.size(), 3u);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_NE(write_data_report(notices[1].device_id, data, 8, 0), 0);
    // notices[1] is the third of kKeyboard's four collections, index 2 counting the boot keyboard.
    EXPECT_EQ(backend->writes.at(0).collection, 2u);
    EXPECT_EQ(firmware_version(), 0x0021);

    const MatchRecord cleared{};
    EXPECT_NE(set_match(&cleared, 0), 0);
    EXPECT_NE(set_input_callback(nullptr, 0), 0);
    EXPECT_NE(stop(0), 0);
    // After stop the command write fails and returns 0.
    EXPECT_EQ(write_command_report(notices[2].device_id, data, 8, 0), 0);
    // Unset before the local channel is destroyed at the end of the scope.
    set_process_channel(nullptr);
}
