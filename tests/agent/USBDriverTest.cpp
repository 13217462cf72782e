/*
 * Drives CUSBDriver against a FakeKeyboard on a manual clock, with the driver's link window
 * reporting to an Owner window. Tests open the channel and feed reports or plug changes through
 * the fake. They then pump window messages so notices and device events reach Owner, and check the
 * bytes, collections and times the fake recorded. Queries and reads block the calling thread, so
 * any device answer needed mid-call comes from a second thread.
 */
#include "agent/USBDriver.h"

#include "FakeKeyboard.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using Bytes = std::array<uint8_t, 8>;

// Records what the driver tells its owner: the lParam of every 0x5401 plug notice (1 on connection
// and 0 on removal in these tests) and a count of 0x656 device events.
class Owner : public platform::Window {
public:
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == 0x5401) {
            plug_notices.push_back(lparam);
        }
        if (message == 0x656) {
            ++device_events;
            // The bounded-queue test expects reports to flow again once the owner has handled
            // them, and that handling is reported through this call.
            driver->EventHandled();
        }
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<platform::LParam> plug_notices;
    size_t device_events = 0;
    CUSBDriver* driver = nullptr;
};

class USBDriverTest : public testing::Test {
protected:
    USBDriverTest() {
        owner_.create(nullptr, u"owner", platform::Rect::from_xywh(1, 1, 1, 1));
        // The owner window exists before the driver is linked to it, and Owner gets the driver
        // pointer before any 0x656 event can arrive.
        driver_ = std::make_unique<CUSBDriver>();
        driver_->CreateLinkWindow();
        driver_->SetOwner(owner_.handle());
        owner_.driver = driver_.get();
    }
    ~USBDriverTest() override { driver_.reset(); }

    // The writes since the last call, with their times relative to the first.
    std::vector<FakeKeyboard::Write> TakeWrites() {
        auto writes = keyboard_->Writes();
        keyboard_->ClearWrites();
        return writes;
    }

    platform::ManualClock clock_{1000, 50};
    ScopedClock clock_guard_{clock_};
    // This is set before channel_ takes ownership, because members initialize in declaration
    // order. The raw pointer stays usable as long as channel_ lives.
    FakeKeyboard* keyboard_ = new FakeKeyboard;
    ScopedChannel channel_{std::unique_ptr<FakeKeyboard>(keyboard_)};
    Owner owner_;
    std::unique_ptr<CUSBDriver> driver_;
};

TEST_F(USBDriverTest, ConnectionAndRemovalAreNoticedOnceEach) {
    EXPECT_TRUE(driver_->OpenChannel());
    platform::pump_messages();
    // The opening connection yields exactly one notice once messages are pumped.
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1}));
    EXPECT_EQ(driver_->FirmwareVersion(), 0x0021);

    keyboard_->Unplug();
    platform::pump_messages();
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1, 0}));
    EXPECT_FALSE(driver_->IsOpen());

    // The next command opens the channel again and finds the keyboard back.
    keyboard_->Plug();
    // SelectMode returns 0 on success. The removal closed the channel, so the command reopens it,
    // which produces the third notice.
    EXPECT_EQ(driver_->SelectMode(0), 0);
    platform::pump_messages();
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1, 0, 1}));
}

// The keyboard's collections reach the link one notice at a time on the channel's thread while
// the window thread runs; the first command after a re-plug must still find the command
// collection, never fall back to another one.
TEST_F(USBDriverTest, QueryAfterReplugGoesToTheCommandCollection) {
    ASSERT_TRUE(driver_->OpenChannel());
    platform::pump_messages();
    constexpr int kCycles = 500;
    std::atomic<int> handled{0};
    std::thread plugger([&] {
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            keyboard_->Unplug();
            keyboard_->Plug();
            // The next cycle starts once the window thread has answered this connection.
            while (handled.load() <= cycle) {
                std::this_thread::yield();
            }
        }
    });
    // Index 0 holds the notice from OpenChannel, so only later notices are handled. Each
    // connection notice gets one mode query, and removal notices are passed over without counting.
    size_t seen = 1;
    while (handled.load() < kCycles) {
        platform::pump_messages();
        for (; seen < owner_.plug_notices.size(); ++seen) {
            int mode = 0;
            if (owner_.plug_notices[seen] == 1) {
                driver_->QueryMode(mode);
                ++handled;
            }
        }
    }
    plugger.join();
    // Any write on a collection other than kCommand, across all 500 cycles, fails the test.
    for (const auto& write : TakeWrites()) {
        ASSERT_EQ(write.collection, FakeKeyboard::kCommand) << "mode query on another collection";
    }
}

// A flood of well-formed reports waits in the owner's queue only up to a bound: the rest are
// dropped with one log line, and once the owner caught up reports flow again.
TEST_F(USBDriverTest, WaitingDeviceEventsAreBounded) {
    ASSERT_TRUE(driver_->OpenChannel());
    const std::vector<uint8_t> mode_report = {0x08, 0xFE, 0x04, 0x02, 0, 0, 0, 0, 0};
    testing::internal::CaptureStderr();
    // Every report is input before any pumping, so none can be handled yet. This report is the one
    // the InputReport table maps to message 0x656.
    for (int i = 0; i < 3 * CUSBDriver::kMaxWaitingEvents; ++i) {
        keyboard_->Input(mode_report);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Even with two thirds of the reports dropped, the log gets only one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    platform::pump_messages();
    EXPECT_EQ(owner_.device_events, static_cast<size_t>(CUSBDriver::kMaxWaitingEvents));

    for (int i = 0; i < 10; ++i) {
        keyboard_->Input(mode_report);
    }
    platform::pump_messages();
    // Owner handled every delivered event, so all ten new reports get through.
    EXPECT_EQ(owner_.device_events, CUSBDriver::kMaxWaitingEvents + 10u);
}

TEST_F(USBDriverTest, NoticeMessagesFromOutsideAreIgnored) {
    EXPECT_TRUE(driver_->OpenChannel());
    platform::pump_messages();
    // Another program can post the notice number with any lParam to every top-level window.
    platform::post_message(driver_->handle(), 0x502, 1, 0x10);
    platform::pump_messages();
    EXPECT_TRUE(driver_->IsOpen());
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1}));
}

TEST_F(USBDriverTest, CommandsWithoutKeyboardFail) {
    keyboard_->Unplug();
    // Commands without a keyboard return 1. QueryMode then leaves its output untouched, and
    // QueryBrightness answers 0.
    EXPECT_EQ(driver_->SelectMode(1), 1);
    int mode = 7;
    EXPECT_EQ(driver_->QueryMode(mode), 1);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(driver_->QueryBrightness(0), 0);
}

TEST_F(USBDriverTest, KeysGoAsCommandAndDataReportsWithTheirPauses) {
    driver_->OpenChannel();
    agent::DeviceData data;
    data.macro_count = 1;
    data.macros[0].fill(0x11);
    data.combination_count = 1;
    data.combinations[0] = {0xE0, 0x06, 0, 0};
    // Uploading advances the manual clock by 20 ms after each command and 10 ms between data
    // reports. So 23, 35 and 10 data reports take 230, 350 and 100 ms, 740 ms in all with the
    // three 20 ms pauses.
    const uint64_t start = clock_.now_ms();
    driver_->UploadKeys(2, data);
    const auto writes = TakeWrites();
    // Matrix: command + 23; one macro: command + 35; combinations: command + 10.
    ASSERT_EQ(writes.size(), 1u + 23 + 1 + 35 + 1 + 10);
    EXPECT_EQ(writes[0].bytes, (Bytes{0x07, 0x04, 0x03, 0x88, 0, 0, 0, 0}));
    EXPECT_EQ(writes[0].collection, FakeKeyboard::kCommand);
    EXPECT_EQ(writes[1].collection, FakeKeyboard::kData);
    EXPECT_EQ(writes[1].time_ms - writes[0].time_ms, 20u);
    EXPECT_EQ(writes[2].time_ms - writes[1].time_ms, 10u);
    // Index 24 is the second command (1 + 23) and index 60 the third (24 + 1 + 35). The
    // combination's four bytes follow it, padded to eight.
    EXPECT_EQ(writes[24].bytes, (Bytes{0x07, 0x05, 0x03, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(writes[60].bytes, (Bytes{0x07, 0x15, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(writes[61].bytes, (Bytes{0xE0, 0x06, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(writes[61].collection, FakeKeyboard::kData);
    EXPECT_EQ(clock_.now_ms() - start, (20u + 230) + (20 + 350) + (20 + 100));
}

TEST_F(USBDriverTest, QueriesReadTheAnswer) {
    driver_->OpenChannel();
    keyboard_->answer_ = {0x07, 0x83, 0x03};
    int mode = -1;
    // The answer is read back from the fake, and for this answer the mode comes out as 2.
    EXPECT_EQ(driver_->QueryMode(mode), 0);
    EXPECT_EQ(mode, 2);
    keyboard_->answer_ = {0x07, 0x8C, 0x01, 0x04, 0x04};
    const uint64_t start = clock_.now_ms();
    EXPECT_EQ(driver_->QueryBrightness(0), 3);
    // The brightness query advances the manual clock by 40 ms.
    EXPECT_EQ(clock_.now_ms() - start, 40u);
    keyboard_->answer_ok_ = false;
    // When the fake reports a failed answer, QueryMode returns 1 and QueryBrightness returns 0.
    EXPECT_EQ(driver_->QueryMode(mode), 1);
    EXPECT_EQ(driver_->QueryBrightness(0), 0);
}

TEST_F(USBDriverTest, KeyMatrixReadCollectsTwentyReportsAndSkipsTheStatusReport) {
    driver_->OpenChannel();
    // The device thread waits until the driver has written its read request, so the reports arrive
    // while the read is waiting for them.
    std::thread device([this] {
        while (keyboard_->Writes().empty()) {
            std::this_thread::yield();
        }
        for (uint8_t i = 0; i < 20; ++i) {
            if (i == 3) {
                keyboard_->Input({0x00, 0x07, 0x6F, 0x00, 0xB3, 0, 0, 0, 0});
            }
            // Twenty reports of 8 data bytes fill the 160 matrix bytes, and the status report sent
            // before the fourth one is skipped.
            keyboard_->Input({0x00, i, i, i, i, i, i, i, i});
        }
    });
    settings::KeyMatrix matrix{};
    EXPECT_EQ(driver_->ReadKeyMatrix(1, matrix), 0);
    device.join();
    EXPECT_EQ(TakeWrites()[0].bytes, (Bytes{0x07, 0x84, 0x02, 0, 0, 0, 0, 0}));
    EXPECT_EQ(matrix[0], 0);
    EXPECT_EQ(matrix[159], 19);
}

TEST_F(USBDriverTest, MacroReadWithoutAnswerTimesOutAfterEightSeconds) {
    driver_->OpenChannel();
    agent::MacroBlock block{};
    const uint64_t start = clock_.now_ms();
    // ReadMacro returns 1 after the full 8000 ms of the manual clock. The request carries the
    // count 16 as 0x10 in its fourth byte.
    EXPECT_EQ(driver_->ReadMacro(0, 16, block), 1);
    EXPECT_EQ(clock_.now_ms() - start, 8000u);
    EXPECT_EQ(TakeWrites()[0].bytes, (Bytes{0x07, 0x85, 0x01, 0x10, 0, 0, 0, 0}));
}

} // namespace

// The keyboard pulled out while a read-back waits for its reports ends the read at once.
TEST_F(USBDriverTest, UnplugEndsAWaitingReadAtOnce) {
    driver_->OpenChannel();
    clock_.set_grace_ms(5000); // real time the read waits before its time-out counts
    std::thread device([this] {
        while (keyboard_->Writes().empty()) {
            std::this_thread::yield();
        }
        keyboard_->Input({0x00, 1, 2, 3, 4, 5, 6, 7, 8}); // one of the macro's reports
        keyboard_->Unplug();
    });
    agent::MacroBlock block{};
    const uint64_t start = clock_.now_ms();
    const auto begun = std::chrono::steady_clock::now();
    // The read ends with 1 as soon as the removal is seen. The manual clock does not move, and
    // real time stays under the 5000 ms grace.
    EXPECT_EQ(driver_->ReadMacro(0, 3, block), 1);
    device.join();
    EXPECT_EQ(clock_.now_ms(), start) << "no time-out was waited out";
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(4));
}
