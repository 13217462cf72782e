#include "platform/devchannel/UdevWatch.h"

#include "platform/devchannel/HidrawBackend.h"
#include "tests/platform/devchannel/Descriptors.h"
#include "tests/platform/devchannel/HidrawFakes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <umockdev.h>

using namespace platform::devchannel;
using hidraw_fakes::FakeNodeIo;
using hidraw_fakes::Recorder;

namespace {

// A mocked sysfs and udev (umockdev): a USB device with firmware 01.05 whose HID interfaces
// carry hidraw nodes. The program runs under umockdev's preload library, which sends libudev
// to the mocked tree and carries the test bed's uevents to udev monitors. Node I/O is the fake
// kernel's: a node opens only once the test says udev has given the user access to it.
class UdevWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* preload = std::getenv("LD_PRELOAD");
        if (!preload || std::string(preload).find("umockdev") == std::string::npos) {
            GTEST_SKIP() << "needs umockdev's preload library (run through umockdev-wrapper)";
        }
        testbed_ = umockdev_testbed_new();
        usb_ = umockdev_testbed_add_device(testbed_, "usb", "1-1", nullptr, "bcdDevice", "0105",
                                           nullptr, "DEVTYPE", "usb_device", nullptr);
        io_.openable = [this](const std::string& path) {
            std::lock_guard lock(access_mutex_);
            return accessible_.contains(path);
        };
        backend_ = std::make_unique<HidrawBackend>(std::make_unique<UdevWatch>(), io_);
    }
    void TearDown() override {
        backend_.reset();
        if (testbed_) {
            g_free(usb_);
            g_object_unref(testbed_);
        }
    }
    // Adds a HID device with a hidraw node below the USB device (no uevent yet); its sysfs path.
    std::string add_node(const std::string& node, const char* ids,
                         std::vector<uint8_t> descriptor) {
        const std::string name = std::string("0003:") + ids + "." + node;
        gchar* hid =
            umockdev_testbed_add_device(testbed_, "hid", name.c_str(), usb_, nullptr, "HID_ID",
                                        (std::string("0003:") + ids).c_str(), nullptr);
        umockdev_testbed_set_attribute_binary(testbed_, hid, "report_descriptor", descriptor.data(),
                                              static_cast<int>(descriptor.size()));
        gchar* raw = umockdev_testbed_add_device(testbed_, "hidraw", node.c_str(), hid, nullptr,
                                                 "DEVNAME", ("/dev/" + node).c_str(), nullptr);
        std::string path(raw);
        g_free(raw);
        g_free(hid);
        return path;
    }
    std::string add_keyboard() {
        return add_node("hidraw3", "0000060B:0000650B", descriptors::kKeyboardVendor);
    }
    // udev has run its rules for the node: the user may open it.
    void allow(const std::string& node) {
        std::lock_guard lock(access_mutex_);
        accessible_.insert("/dev/" + node);
    }
    bool start() { return backend_->start(events_, 0x060B, 0x650B); }

    UMockdevTestbed* testbed_ = nullptr;
    gchar* usb_ = nullptr;
    std::mutex access_mutex_;
    std::set<std::string> accessible_;
    FakeNodeIo io_;
    Recorder events_;
    std::unique_ptr<HidrawBackend> backend_;
};

} // namespace

TEST_F(UdevWatchTest, PresentKeyboardIsFoundWithItsCollectionsAndFirmware) {
    add_node("hidraw1", "0000046D:0000C077", descriptors::kMouse);
    add_keyboard();
    allow("hidraw1");
    allow("hidraw3");
    ASSERT_TRUE(start());
    ASSERT_EQ(events_.arrivals.size(), 1u) << "the mouse is not the keyboard";
    const DeviceInfo& device = events_.arrivals[0].second;
    EXPECT_EQ(device.vendor_id, 0x060B);
    EXPECT_EQ(device.firmware_version, 0x0105);
    EXPECT_EQ(device.collections,
              (std::vector<CollectionUsage>{{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}));
}

// The node exists before udev has given the user access to it; the keyboard is taken when udev
// reports the node, not missed until the next plug.
TEST_F(UdevWatchTest, KeyboardPluggedInIsTakenOnceUdevReportsIt) {
    ASSERT_TRUE(start());
    const std::string keyboard = add_keyboard();
    EXPECT_TRUE(events_.arrivals.empty());
    allow("hidraw3");
    umockdev_testbed_uevent(testbed_, keyboard.c_str(), "add");
    ASSERT_TRUE(events_.wait([&] { return events_.arrivals.size() == 1; }));

    umockdev_testbed_uevent(testbed_, keyboard.c_str(), "remove");
    ASSERT_TRUE(events_.wait([&] { return events_.removals.size() == 1; }));
    EXPECT_EQ(events_.removals[0], events_.arrivals[0].first);
}

// At start udev may still be working on a node it has announced to nobody yet: the node that
// cannot be opened is taken at udev's report.
TEST_F(UdevWatchTest, NodeRefusedAtStartIsTakenAtUdevsReport) {
    const std::string keyboard = add_keyboard();
    ASSERT_TRUE(start());
    EXPECT_TRUE(events_.arrivals.empty()) << "no access yet";
    allow("hidraw3");
    umockdev_testbed_uevent(testbed_, keyboard.c_str(), "change");
    ASSERT_TRUE(events_.wait([&] { return events_.arrivals.size() == 1; }));
}
