#include "AgentFixture.h"
#include "settings/Defaults.h"
#include "settings/FactoryMatrix.h"
#include "settings/ProfileFile.h"
#include "suite/Messages.h"
#include "tools/virtualboard/KeyboardState.h"

namespace {

using Received = PeerWindow::Received;
using Lines = std::vector<std::string>;

void Command(Lines& lines, std::vector<uint8_t> bytes) {
    bytes.resize(8);
    lines.push_back("command " + virtualboard::spaced_hex(bytes));
}

// The data of a transfer in 7-byte pieces, each closed by a zero byte.
void Data(Lines& lines, std::vector<uint8_t> bytes, size_t reports) {
    bytes.resize(reports * 7);
    for (size_t r = 0; r < reports; ++r) {
        std::vector<uint8_t> report(bytes.begin() + r * 7, bytes.begin() + r * 7 + 7);
        report.push_back(0);
        lines.push_back("data " + virtualboard::spaced_hex(report));
    }
}

class FullUploadTest : public AgentFixture {
protected:
    // Runs a full upload as the plug-in asks for it; returns the clock time it took.
    uint64_t Upload() {
        settings::WriteProfile(u"Profile 1", *profile_);
        StartAgent();
        keyboard_.clear_log();
        ClearAll({&page_, &wait_dialog_});
        const uint64_t start = clock_.now_ms();
        agent_->post(suite::kMsgFullUpload);
        platform::pump_messages();
        return clock_.now_ms() - start;
    }
};

TEST_F(FullUploadTest, EveryReportInOrderWithItsPauses) {
    Assign(50, 0x1C5);                            // VOLUMN_UP at position 106
    Assign(2, 0x1D1).events[0] = {0x80, 0, 0x04}; // single key A at position 16
    profile_->keys[30].kind = KeyKind::disabled;  // disabled, position 114
    tagBUTTON_INFO& later = Assign(3, 0x201);
    later.repeat = 0x0102;
    later.eventCount = 2;
    later.events[0] = {0x80, 0x05, 0x1E};
    later.events[1] = {0x00, 0x05, 0x1E};
    tagBUTTON_INFO& first = Assign(1, 0x200);
    first.repeat = 3;
    first.eventCount = 1;
    first.events[0] = {0x80, 0x01, 0x2C};
    tagBUTTON_INFO& combination = Assign(20, 0x1D2);
    combination.eventCount = 4;
    combination.events[0] = {0x80, 0, 0xE0};
    combination.events[1] = {0x80, 0, 0x06};
    profile_->light.switches[2] = 0;

    const uint64_t elapsed = Upload();

    settings::KeyMatrix matrix = settings::kFactoryMatrix;
    matrix[106] = 0xAB;
    matrix[16] = 0x04;
    matrix[114] = 0x00;
    matrix[24] = 0xB5; // key index 3: the second macro slot
    matrix[8] = 0xB4;  // key index 1: the first
    matrix[33] = 0xE8; // key index 20
    Lines expected;
    Command(expected, {0x07, 0x06, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00});
    Command(expected, {0x07, 0x03, 0x01});
    Command(expected, {0x07, 0x04, 0x01, 0x88});
    Data(expected, {matrix.begin(), matrix.end()}, 23);
    Command(expected, {0x07, 0x05, 0x01, 0x00});
    Data(expected, {0x00, 0x03, 0x80, 0x01, 0x2C}, 35);
    Command(expected, {0x07, 0x05, 0x01, 0x01});
    Data(expected, {0x01, 0x02, 0x80, 0x05, 0x1E, 0x00, 0x05, 0x1E}, 35);
    Command(expected, {0x07, 0x15});
    expected.push_back("data E0 06 00 00 00 00 00 00");
    for (int i = 1; i < 10; ++i) {
        expected.push_back("data 00 00 00 00 00 00 00 00");
    }
    Command(expected, {0x07, 0x11, 0x00});
    Command(expected, {0x07, 0x01, 0x01});
    Command(expected, {0x07, 0x8C, 0x01});
    EXPECT_EQ(keyboard_.received_log(), expected);

    // Five commands and the brightness query (two pauses) at 20 ms, the matrix, two macros and
    // the combinations with their commands and 10 ms per data report.
    EXPECT_EQ(elapsed, 7u * 20 + 23 * 10 + 2 * (20 + 35 * 10) + (20 + 10 * 10));

    const auto state = keyboard_.state();
    EXPECT_EQ(state.modes[0].matrix, matrix);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x670, 3, 0}}));
    EXPECT_EQ(wait_dialog_.received, (std::vector<Received>{{0x650, 0, 0}}));
}

TEST_F(FullUploadTest, ProfileWithoutAssignmentsSendsTheFactoryMatrixOnly) {
    const uint64_t elapsed = Upload();
    Lines expected;
    Command(expected, {0x07, 0x06, 0x01});
    Command(expected, {0x07, 0x03, 0x01});
    Command(expected, {0x07, 0x04, 0x01, 0x88});
    Data(expected, {settings::kFactoryMatrix.begin(), settings::kFactoryMatrix.end()}, 23);
    Command(expected, {0x07, 0x11, 0x00});
    Command(expected, {0x07, 0x01, 0x01});
    Command(expected, {0x07, 0x8C, 0x01});
    EXPECT_EQ(keyboard_.received_log(), expected);
    EXPECT_EQ(elapsed, 370u);
}

TEST_F(FullUploadTest, UploadWithoutKeyboardStillFinishes) {
    backend_->Unplug();
    platform::pump_messages();
    const uint64_t elapsed = Upload();
    // The channel opens (it watches for the keyboard), but every write fails; the sequence
    // still runs through with its pauses and reports that nothing was read.
    EXPECT_TRUE(keyboard_.received_log().empty());
    EXPECT_EQ(elapsed, 370u);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x670, 0, 0}}));
    EXPECT_EQ(wait_dialog_.received, (std::vector<Received>{{0x650, 0, 0}}));
}

} // namespace
