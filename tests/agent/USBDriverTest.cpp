#include "agent/USBDriver.h"

#include "FakeKeyboard.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using Bytes = std::array<uint8_t, 8>;

class Owner : public platform::Window {
public:
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == 0x5401) {
            plug_notices.push_back(lparam);
        }
        return Window::window_proc(message, wparam, lparam);
    }
    std::vector<platform::LParam> plug_notices;
};

class USBDriverTest : public testing::Test {
protected:
    USBDriverTest() {
        owner_.create(nullptr, u"owner", platform::Rect::from_xywh(1, 1, 1, 1));
        driver_ = std::make_unique<CUSBDriver>();
        driver_->CreateLinkWindow();
        driver_->SetOwner(owner_.handle());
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
    FakeKeyboard* keyboard_ = new FakeKeyboard;
    ScopedChannel channel_{std::unique_ptr<FakeKeyboard>(keyboard_)};
    Owner owner_;
    std::unique_ptr<CUSBDriver> driver_;
};

TEST_F(USBDriverTest, ConnectionAndRemovalAreNoticedOnceEach) {
    EXPECT_TRUE(driver_->OpenChannel());
    platform::pump_messages();
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1}));
    EXPECT_EQ(driver_->FirmwareVersion(), 0x0021);

    keyboard_->Unplug();
    platform::pump_messages();
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1, 0}));
    EXPECT_FALSE(driver_->IsOpen());

    // The next command opens the channel again and finds the keyboard back.
    keyboard_->Plug();
    EXPECT_EQ(driver_->SelectMode(0), 0);
    platform::pump_messages();
    EXPECT_EQ(owner_.plug_notices, (std::vector<platform::LParam>{1, 0, 1}));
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
    EXPECT_EQ(driver_->QueryMode(mode), 0);
    EXPECT_EQ(mode, 2);
    keyboard_->answer_ = {0x07, 0x8C, 0x01, 0x04, 0x04};
    const uint64_t start = clock_.now_ms();
    EXPECT_EQ(driver_->QueryBrightness(0), 3);
    EXPECT_EQ(clock_.now_ms() - start, 40u);
    keyboard_->answer_ok_ = false;
    EXPECT_EQ(driver_->QueryMode(mode), 1);
    EXPECT_EQ(driver_->QueryBrightness(0), 0);
}

TEST_F(USBDriverTest, KeyMatrixReadCollectsTwentyReportsAndSkipsTheStatusReport) {
    driver_->OpenChannel();
    std::thread device([this] {
        while (keyboard_->Writes().empty()) {
            std::this_thread::yield();
        }
        for (uint8_t i = 0; i < 20; ++i) {
            if (i == 3) {
                keyboard_->Input({0x00, 0x07, 0x6F, 0x00, 0xB3, 0, 0, 0, 0});
            }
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
    EXPECT_EQ(driver_->ReadMacro(0, 16, block), 1);
    EXPECT_EQ(clock_.now_ms() - start, 8000u);
    EXPECT_EQ(TakeWrites()[0].bytes, (Bytes{0x07, 0x85, 0x01, 0x10, 0, 0, 0, 0}));
}

} // namespace
