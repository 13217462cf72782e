// The device channel and the virtual keyboard in one process, on the manual clock.

#include "platform/base/Clock.h"
#include "platform/devchannel/Channel.h"
#include "platform/devchannel/UnixSocket.h"
#include "platform/devchannel/VirtualBackend.h"
#include "platform/devchannel/VirtualProtocol.h"
#include "tests/platform/devchannel/NoticeLog.h"
#include "tools/virtualboard/BoardEndpoint.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace platform::devchannel;
using namespace virtualboard;
using Bytes = std::vector<uint8_t>;

namespace {

// The fixture wires a Channel with a single VirtualBackend over a per-test folder to a
// BoardEndpoint for an in-process VirtualKeyboard, and the NoticeLog collects the arrival notices
// and input reports.
class ChannelBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock is installed before the channel and endpoint are built, and TearDown
        // clears it with null only after both are gone.
        platform::set_clock(&clock_);
        // The test name in the folder keeps each test's endpoints apart, and the remove_all below
        // clears leftovers from an earlier run of the same test.
        folder_ = std::filesystem::temp_directory_path() /
                  ("channel-board-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::vector<std::unique_ptr<Backend>> backends;
        backends.push_back(std::make_unique<VirtualBackend>(folder_.string()));
        channel_ = std::make_unique<Channel>(std::move(backends));
        const MatchRecord match = keyboard_match();
        channel_->set_match(&match);
        channel_->set_input_callback(log_.callback());
        // The endpoint is built but not plugged, so each test decides whether the keyboard appears
        // before or after start.
        endpoint_ = std::make_unique<BoardEndpoint>(keyboard_, folder_.string(), "keyboard");
    }
    void TearDown() override {
        // The endpoint and the channel go away before the folder they use is removed.
        endpoint_.reset();
        channel_.reset();
        std::filesystem::remove_all(folder_);
        platform::set_clock(nullptr);
    }
    // Returns false when the channel refuses the folder, which
    // FolderOfAnotherOwnerOrALinkIsNotUsed relies on.
    bool start() { return channel_->start(log_.sink(), 0x502); }
    bool command(uint32_t id, Bytes bytes) {
        // Every command goes out as an 8-byte report, so shorter lists are zero-padded; for
        // example {0x07, 0x83} is written as 07 83 00 00 00 00 00 00.
        bytes.resize(8, 0);
        return channel_->write_report(id, bytes.data(), 8);
    }

    platform::ManualClock clock_;
    std::filesystem::path folder_;
    // The keyboard is built with firmware 0x0021, and the tests read this value back both through
    // the channel and from the keyboard state.
    VirtualKeyboard keyboard_{0x0021};
    std::unique_ptr<BoardEndpoint> endpoint_;
    std::unique_ptr<Channel> channel_;
    NoticeLog log_;
};

} // namespace

// Starting with nothing plugged gives no notices. Plugging announces three collections in a fixed
// order of usage pairs, unplugging removes the same three device ids in the same order, and
// plugging again announces them anew.
TEST_F(ChannelBoardTest, ArrivalAndRemovalOfTheThreeCollections) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(log_.wait_notices(0).empty());
    ASSERT_TRUE(endpoint_->plug());
    auto notices = log_.wait_notices(3);
    ASSERT_EQ(notices.size(), 3u);
    const uint32_t usages[3] = {pack_usage(0x0001, 0x000C), pack_usage(0xFF00, 0xFF03),
                                pack_usage(0x0001, 0xFF01)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notices[i].state, kArrived);
        EXPECT_EQ(notices[i].usage_and_page, usages[i]);
    }
    EXPECT_EQ(channel_->firmware_version(), 0x0021);

    // Unplugging leaves the keyboard object as it was; only the host side sees the removals.
    endpoint_->unplug();
    notices = log_.wait_notices(6);
    ASSERT_EQ(notices.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notices[3 + i].state, kRemoved);
        EXPECT_EQ(notices[3 + i].device_id, notices[i].device_id);
    }
    EXPECT_EQ(keyboard_.state().firmware, 0x0021);

    ASSERT_TRUE(endpoint_->plug());
    notices = log_.wait_notices(9);
    ASSERT_EQ(notices.size(), 9u) << "plugged again";
    EXPECT_EQ(notices[6].state, kArrived);
}

// The keyboard is plugged before start here, so the three arrivals come from start itself.
TEST_F(ChannelBoardTest, CommandsAnswersAndReadBacksThroughTheEndpoint) {
    ASSERT_TRUE(endpoint_->plug());
    ASSERT_TRUE(start());
    const auto notices = log_.wait_notices(3);
    ASSERT_EQ(notices.size(), 3u) << "present before start: announced during start";
    const uint32_t command_id = id_of_page(notices, 0xFF01);
    const uint32_t data_id = id_of_page(notices, 0xFF03);

    // 07 03 03 followed by the 07 83 query makes the read answer carry 03 in its third byte, the
    // value just set.
    ASSERT_TRUE(command(command_id, {0x07, 0x03, 0x03}));
    ASSERT_TRUE(command(command_id, {0x07, 0x83}));
    Bytes answer(8);
    ASSERT_TRUE(channel_->read_report(command_id, answer.data(), 8));
    EXPECT_EQ(answer, (Bytes{0x07, 0x83, 0x03, 0, 0, 0, 0, 0}));

    // After 07 15 come ten data reports, one per combination entry. The tenth, starting 0xE9,
    // lands in modes[2].combinations[9] because the earlier 07 03 03 selected mode index 2.
    ASSERT_TRUE(command(command_id, {0x07, 0x15}));
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(command(data_id, {static_cast<uint8_t>(0xE0 + i), 0x04}));
    }
    ASSERT_TRUE(command(command_id, {0x07, 0x84, 0x03}));
    // The 07 84 03 read-back streams 20 reports plus one extra report, so 21 inputs arrive. The
    // first holds report number 0x08 and then the start of the factory matrix.
    const auto inputs = log_.wait_inputs(21);
    ASSERT_EQ(inputs.size(), 21u);
    EXPECT_EQ(inputs[0].first, command_id);
    EXPECT_EQ(inputs[0].second, (Bytes{0x08, 0x29, 0x35, 0x2B, 0x39, 0xE1, 0xE0, 0x00, 0x00}));
    EXPECT_EQ(keyboard_.state().modes[2].combinations[9], (Combination{0xE9, 0x04, 0, 0}));
    EXPECT_EQ(keyboard_.received_log().back(), "command 07 84 03 00 00 00 00 00");
}

// A mode-key event and a key press each become one input report on the command collection. The key
// press carries position 13, a 1 for pressed, and that position's factory code 0xAC.
TEST_F(ChannelBoardTest, KeyboardEventsReachTheCallback) {
    ASSERT_TRUE(endpoint_->plug());
    ASSERT_TRUE(start());
    const uint32_t command_id = id_of_page(log_.wait_notices(3), 0xFF01);
    keyboard_.mode_key(1);
    keyboard_.press(13);
    const auto inputs = log_.wait_inputs(2);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0], std::make_pair(command_id, Bytes{0x08, 0xFE, 0x04, 0x02, 0, 0, 0, 0, 0}));
    EXPECT_EQ(inputs[1].second, (Bytes{0x08, 0x0D, 0x01, 0xAC, 0, 0, 0, 0, 0}));
}

TEST_F(ChannelBoardTest, OnlyKeyboardEndpointsArrive) {
    // Another device's endpoint and a file that is no endpoint share the folder.
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "notes.txt") << "x";
    const int mouse = unix_socket::listen_at((folder_ / "mouse.sock").string());
    ASSERT_GE(mouse, 0);
    // The fake mouse sends its hello once the host connects and then holds the connection open
    // until the host hangs up or five seconds pass.
    std::thread mouse_device([mouse] {
        const int host = accept(mouse, nullptr, nullptr);
        const DeviceInfo info{0x046D, 0xC077, 0x0100, {{0x0002, 0x0001}}};
        unix_socket::send_all(host, virtual_hid::encode_hello(info));
        unix_socket::wait_readable(host, 5000); // until the host hangs up
        close(host);
    });
    ASSERT_TRUE(start());
    ASSERT_TRUE(endpoint_->plug());
    const auto notices = log_.wait_notices(3);
    EXPECT_EQ(notices.size(), 3u);
    // id_of_page returning 0 shows that no arrival carries the mouse's page, so neither the mouse
    // socket nor notes.txt was taken for a keyboard.
    EXPECT_EQ(id_of_page(notices, 0x0001), 0u);
    // The channel is stopped before the join so that the mouse thread's wait ends when the host
    // hangs up.
    channel_->stop();
    mouse_device.join();
    close(mouse);
}

// A keyboard that stops reading must not hold up the writer: each write gives up after a short
// deadline, and once the keyboard reads again every frame arrives whole and later writes work.
TEST_F(ChannelBoardTest, WritesToAStalledKeyboardGiveUpWithinTheirDeadline) {
    std::filesystem::create_directories(folder_);
    const int listener = unix_socket::listen_at((folder_ / "stalled.sock").string());
    ASSERT_GE(listener, 0);
    int device = -1;
    // A bare socket stands in for the keyboard: it sends the keyboard's hello and then reads
    // nothing, so the host's writes fill the socket buffer. device is set by this thread and used
    // only after the join.
    std::thread hello([&] {
        device = accept(listener, nullptr, nullptr);
        unix_socket::send_all(device, virtual_hid::encode_hello(keyboard_.device_info()));
    });
    ASSERT_TRUE(start());
    hello.join();
    const uint32_t command_id = id_of_page(log_.wait_notices(3), 0xFF01);
    ASSERT_NE(command_id, 0u);

    int written = 0;
    bool refused = false;
    // Writes repeat until one is refused, and each one, accepted or refused, must return within a
    // second, so a full buffer never blocks the writer. The 100000 bound only matters if the
    // buffer never fills.
    for (int i = 0; i < 100000 && !refused; ++i) {
        const auto begun = std::chrono::steady_clock::now();
        refused = !command(command_id, {0x07, 0x83, static_cast<uint8_t>(i)});
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(1000));
        written += refused ? 0 : 1;
    }
    ASSERT_TRUE(refused) << "the socket buffer never filled";
    const auto begun = std::chrono::steady_clock::now();
    // With the buffer still full, a further write is refused again within the same deadline.
    EXPECT_FALSE(command(command_id, {0x07, 0x83}));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(1000));

    // The keyboard reads again: everything sent arrives as whole frames, then the next write.
    virtual_hid::FrameReader reader;
    std::atomic<int> frames{0};
    // The drain reads until 300 ms pass with nothing to read. It feeds the bytes to a FrameReader,
    // which must yield only output frames and never report a broken stream.
    std::thread drain([&] {
        uint8_t buffer[4096];
        while (unix_socket::wait_readable(device, 300)) {
            const long got = unix_socket::receive_some(device, buffer);
            if (got <= 0) {
                break;
            }
            reader.feed({buffer, static_cast<size_t>(got)});
            while (const auto frame = reader.next()) {
                EXPECT_EQ(frame->type, virtual_hid::FrameType::output);
                ++frames;
            }
            ASSERT_FALSE(reader.broken());
        }
    });
    // This write is made while the drain is running, so it succeeds.
    EXPECT_TRUE(command(command_id, {0x07, 0x03, 0x02}));
    drain.join();
    // Every accepted frame, the one whose tail waited, and the last one.
    EXPECT_EQ(frames.load(), written + 2);
    channel_->stop();
    close(device);
    close(listener);
}

// The folder of endpoints must be the user's own: through a symbolic link or a folder another
// user made, someone else could plug a keyboard into this user's agent.
TEST_F(ChannelBoardTest, FolderOfAnotherOwnerOrALinkIsNotUsed) {
    // folder_ is made a symbolic link to a real folder, so the path exists but must be refused by
    // both sides, and stderr must name the link.
    const std::filesystem::path elsewhere = folder_.string() + "-elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_symlink(elsewhere, folder_);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start());
    EXPECT_FALSE(endpoint_->plug()) << "the keyboard side refuses it too";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("symbolic link"), std::string::npos);
    std::filesystem::remove(folder_);
    std::filesystem::remove_all(elsewhere);

    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    }
    std::filesystem::create_directories(folder_);
    // 65534 is given as both owner and group, and the refusal message must name that user id.
    ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("belongs to user 65534"),
              std::string::npos);
}
