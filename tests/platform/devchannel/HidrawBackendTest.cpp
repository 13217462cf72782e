/*
 * Checks HidrawBackend against a fake sysfs tree in a temporary folder plus a FakeNodeIo. Entries
 * in class/hidraw link through a device symlink to HID folders whose uevent carries the ids and
 * whose report_descriptor gives the collections, and an empty file in dev stands for the node; a
 * node is reported only when both exist and its ids match those passed to start. The Recorder
 * collects arrivals, removals and inputs, tests push input through the fake node's device end, and
 * the last test uses the system node io with a pipe to check the write deadline.
 */
#include "platform/devchannel/HidrawBackend.h"

#include "platform/devchannel/SysfsHid.h"
#include "tests/platform/devchannel/Descriptors.h"
#include "tests/platform/devchannel/HidrawFakes.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform::devchannel;
using hidraw_fakes::FakeNodeIo;
using hidraw_fakes::Recorder;
namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Creates every missing parent folder so a file can be written at any depth.
    std::ofstream(path, std::ios::binary) << text;
}

// A sysfs tree with one hidraw node of the keyboard (and one of another device), below a USB
// device with firmware 01.05.
class HidrawBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and test name keep concurrent runs and tests apart; remove_all clears a tree
        // left behind.
        root_ = fs::temp_directory_path() /
                ("hidraw-test-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // The keyboard's ids match those start asks for; hidraw1 carries a mouse with other ids.
        add_node("hidraw3", "0000060B:0000650B", descriptors::kKeyboardVendor);
        add_node("hidraw1", "0000046D:0000C077", descriptors::kMouse);
        // bcdDevice sits in the USB folder two levels above the HID folders and becomes firmware
        // 0x0105.
        write_file(root_ / "devices/usb1/1-1/bcdDevice", "0105\n");
        fs::create_directories(root_ / "dev");
        backend_ = std::make_unique<HidrawBackend>(
            HidrawFolders{(root_ / "class/hidraw").string(), (root_ / "dev").string()}, io_);
    }
    void TearDown() override {
        // The backend is released before the folders it reads are removed.
        backend_.reset();
        fs::remove_all(root_);
    }
    void add_node(const std::string& node, const std::string& ids,
                  const std::vector<uint8_t>& descriptor) {
        const fs::path hid = root_ / "devices/usb1/1-1/1-1:1.1" / ("0003:" + node);
        write_file(hid / "uevent", "DRIVER=hid-generic\nHID_ID=0003:" + ids + "\nHID_NAME=x\n");
        write_file(hid / "report_descriptor", std::string(descriptor.begin(), descriptor.end()));
        fs::create_directories(root_ / "class/hidraw" / node);
        // The device symlink is how the backend gets from a class entry to its HID folder.
        fs::create_directory_symlink(hid, root_ / "class/hidraw" / node / "device");
    }
    void create_dev(const std::string& node) { write_file(root_ / "dev" / node, ""); }
    int device_end(const std::string& node) {
        std::lock_guard lock(io_.mutex);
        // Locks io_.mutex because the backend uses io_ from other threads; at throws if the node
        // was never opened.
        return io_.device_ends.at((root_ / "dev" / node).string());
    }
    // The vendor and product the backend looks for.
    bool start() { return backend_->start(events_, 0x060B, 0x650B); }

    fs::path root_;
    FakeNodeIo io_;
    Recorder events_;
    std::unique_ptr<HidrawBackend> backend_;
};

class PresentKeyboard : public HidrawBackendTest {
protected:
    void SetUp() override {
        HidrawBackendTest::SetUp();
        create_dev("hidraw3");
        create_dev("hidraw1");
        ASSERT_TRUE(start());
        ASSERT_EQ(events_.arrivals.size(), 1u) << "the mouse is not the keyboard";
        key_ = events_.arrivals[0].first;
    }
    uint64_t key_ = 0;
};

} // namespace

TEST(SysfsHid, ParsesIdsAndFirmware) {
    // The vendor and product are the last two eight-hex-digit fields of HID_ID; the bad cases lack
    // the product, put a vendor above 16 bits, use non-hex digits, or have no HID_ID.
    const auto ids = sysfs_hid::parse_hid_id("DRIVER=x\nHID_ID=0003:0000060B:0000650B\n");
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->vendor_id, 0x060B);
    EXPECT_EQ(ids->product_id, 0x650B);
    for (const char* bad : {"HID_ID=0003:0000060B", "HID_ID=0003:0001060B:0000650B",
                            "HID_ID=0003:zz:0000650B", "HID_NAME=x"}) {
        EXPECT_FALSE(sysfs_hid::parse_hid_id(bad)) << bad;
    }
    EXPECT_EQ(sysfs_hid::parse_bcd("0021\n"), 0x0021);
    // Five digits are rejected.
    EXPECT_FALSE(sysfs_hid::parse_bcd("12345"));
}

TEST_F(PresentKeyboard, NodeBecomesADeviceWithItsCollections) {
    const DeviceInfo& device = events_.arrivals[0].second;
    EXPECT_EQ(device.vendor_id, 0x060B);
    EXPECT_EQ(device.product_id, 0x650B);
    EXPECT_EQ(device.firmware_version, 0x0105);
    EXPECT_EQ(device.collections,
              (std::vector<CollectionUsage>{{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}));
}

TEST_F(PresentKeyboard, InputReportsReachTheirCollection) {
    const uint8_t event[9] = {0x08, 0xFE, 0x04, 0x02, 0, 0, 0, 0, 0};
    const uint8_t media[3] = {0x03, 0xE9, 0x00};
    const uint8_t unknown[3] = {0x05, 0x01, 0x02};
    // The first byte of each report is its report number: the event report goes to collection 2,
    // media to 0, and 5 to none, so two inputs arrive in send order.
    for (const auto& report : {std::span<const uint8_t>(event), std::span<const uint8_t>(unknown),
                               std::span<const uint8_t>(media)}) {
        ASSERT_EQ(send(device_end("hidraw3"), report.data(), report.size(), 0),
                  static_cast<ssize_t>(report.size()));
    }
    ASSERT_TRUE(events_.wait([&] { return events_.inputs.size() >= 2; }));
    EXPECT_EQ(events_.inputs[0].first, 2u);
    EXPECT_EQ(events_.inputs[0].second, std::vector<uint8_t>(std::begin(event), std::end(event)));
    EXPECT_EQ(events_.inputs[1].first, 0u) << "report 5 belongs to no collection and is dropped";
}

TEST_F(PresentKeyboard, WritesCarryTheCollectionsReportNumber) {
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    const uint8_t command[8] = {0x07, 0x83};
    EXPECT_TRUE(backend_->write(key_, 1, data));    // output report 9
    EXPECT_TRUE(backend_->write(key_, 2, command)); // no output report: feature report 7
    // There is no collection 5, and key_ + 1 names no device, so both writes fail.
    EXPECT_FALSE(backend_->write(key_, 5, command));
    EXPECT_FALSE(backend_->write(key_ + 1, 2, command));
    ASSERT_EQ(io_.outputs.size(), 1u);
    EXPECT_EQ(io_.outputs[0], (std::vector<uint8_t>{9, 1, 2, 3, 4, 5, 6, 7, 0}));
    ASSERT_EQ(io_.features_set.size(), 1u);
    // The feature report is the report number followed by the command zero-padded to eight bytes.
    EXPECT_EQ(io_.features_set[0], (std::vector<uint8_t>{7, 0x07, 0x83, 0, 0, 0, 0, 0, 0}));

    io_.feature_answer = {7, 0x07, 0x8C, 0x01, 0x04, 0x04, 0, 0, 0};
    uint8_t answer[8] = {};
    ASSERT_TRUE(backend_->read_answer(key_, 2, answer));
    // The report number is removed from the answer.
    EXPECT_EQ(std::vector<uint8_t>(answer, answer + 8),
              (std::vector<uint8_t>{0x07, 0x8C, 0x01, 0x04, 0x04, 0, 0, 0}));
    EXPECT_FALSE(backend_->read_answer(key_, 1, answer)) << "output-only collection";
}

TEST_F(PresentKeyboard, NodeGoingAwayIsARemoval) {
    close(device_end("hidraw3")); // the kernel ends the node's reads when the device leaves
    ASSERT_TRUE(events_.wait([&] { return !events_.removals.empty(); }));
    EXPECT_EQ(events_.removals[0], key_);
    const uint8_t command[8] = {0x07};
    // After removal, writes to the key fail.
    EXPECT_FALSE(backend_->write(key_, 2, command));
}

TEST_F(HidrawBackendTest, HotPlugFollowsTheDeviceFolder) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(events_.arrivals.empty()) << "no node yet";
    create_dev("hidraw3");
    ASSERT_TRUE(events_.wait([&] { return events_.arrivals.size() == 1; }));
    // Removing the node file is reported as the removal of the key that arrived.
    fs::remove(root_ / "dev/hidraw3");
    ASSERT_TRUE(events_.wait([&] { return events_.removals.size() == 1; }));
    EXPECT_EQ(events_.removals[0], events_.arrivals[0].first);
}

// A node whose device takes no more reports fails the write after the deadline instead of
// holding the caller: stood in for by a non-blocking pipe that nobody reads.
TEST(SystemNodeIo, WriteToAFullNodeGivesUpAtTheDeadline) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const std::vector<uint8_t> report(64, 0x07);
    NodeIo& io = system_node_io();
    int accepted = 0;
    // Fills the non-blocking pipe until a write fails; the cap bounds the loop if it never does.
    while (io.write_output(ends[1], report) && accepted < 100000) {
        ++accepted;
    }
    ASSERT_LT(accepted, 100000);
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_FALSE(io.write_output(ends[1], report));
    const auto waited = std::chrono::steady_clock::now() - begun;
    // The failed write waits about the deadline, with 5 ms slack, before giving up.
    EXPECT_GE(waited, std::chrono::milliseconds(NodeIo::kWriteDeadlineMs - 5));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    // Room again: the next write goes through.
    std::vector<uint8_t> sink(1 << 16);
    // Drains the pipe so it has room again.
    while (read(ends[0], sink.data(), sink.size()) > 0) {
    }
    EXPECT_TRUE(io.write_output(ends[1], report));
    close(ends[0]);
    close(ends[1]);
}
