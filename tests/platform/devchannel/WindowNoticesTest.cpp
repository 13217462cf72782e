/*
 * Checks that WindowNotices delivers channel notices as messages to a window. A one-device backend
 * reports its arrival during start and its removal from another thread, and the test reads what
 * the window procedure received. set_process_channel points the process at a channel that lives on
 * this test's stack, so it is reset after stop.
 */
#include "platform/devchannel/WindowNotices.h"

#include "platform/devchannel/DevChannel.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Window.h"
#include "suite/DeviceProtocol.h"
#include "tests/platform/devchannel/NoticeLog.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;
using namespace platform::devchannel;

namespace {

constexpr uint32_t kNoticeMessage = 0x502;

// Keeps a copy of each notice it is sent: the record only lives during the send.
class NoticeWindow : public Window {
public:
    std::vector<std::pair<WParam, _DEVICE_STATE>> received;
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == kNoticeMessage) {
            // lparam points at the notice record; a copy is kept because the record is gone once
            // the send returns.
            received.push_back({wparam, *reinterpret_cast<const _DEVICE_STATE*>(lparam)});
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// A device present from the start, whose removal the test triggers from another thread.
class OneDevice final : public Backend {
public:
    BackendEvents* events = nullptr;
    bool start(BackendEvents& e, uint16_t, uint16_t) override {
        events = &e;
        // Reported synchronously inside start, so its notices reach the window before start
        // returns.
        events->device_arrived(1, {suite::protocol::kVendorId,
                                   suite::protocol::kProductId,
                                   0x0100,
                                   {{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}});
        return true;
    }
    void stop() override {}
    bool write(uint64_t, size_t, std::span<const uint8_t>) override { return false; }
    bool read_answer(uint64_t, size_t, std::span<uint8_t>) override { return false; }
};

} // namespace

TEST(WindowNotices, NoticesAreSentToTheWindowWithTheirRecord) {
    auto device = std::make_unique<OneDevice>();
    OneDevice* backend = device.get();
    std::vector<std::unique_ptr<Backend>> backends;
    backends.push_back(std::move(device));
    Channel channel(std::move(backends));
    set_process_channel(&channel);
    NoticeWindow window;
    ASSERT_TRUE(window.create(nullptr, u"", {1, 1, 2, 2}));

    const MatchRecord match = keyboard_match();
    set_match(&match, 0);
    // A nonzero result means the channel started; the match covers all three of the device's
    // collections.
    ASSERT_NE(start(window.handle(), kNoticeMessage, 0), 0);
    // There is one notice per collection, so one device with three collections gives three
    // notices.
    ASSERT_EQ(window.received.size(), 3u) << "sent before start returned";
    EXPECT_EQ(window.received[0].first, 1u);
    EXPECT_EQ(window.received[0].second.state, kArrived);
    EXPECT_EQ(window.received[2].second.usage_and_page, pack_usage(0x0001, 0xFF01));

    // A removal seen on another thread reaches the window on its own thread.
    std::thread([&] { backend->events->device_removed(1); }).join();
    // The joined thread has raised the removal, but its notices arrive only when the window
    // thread's messages are pumped here. The five-second deadline stops the loop from spinning
    // forever.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window.received.size() < 6 && std::chrono::steady_clock::now() < give_up) {
        pump_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(window.received.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window.received[3 + i].first, 1u);
        EXPECT_EQ(window.received[3 + i].second.state, kRemoved);
        // Each removal repeats the id that its collection got at arrival.
        EXPECT_EQ(window.received[3 + i].second.device_id, window.received[i].second.device_id);
    }
    stop(0);
    set_process_channel(nullptr);
}
