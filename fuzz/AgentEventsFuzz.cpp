// Drives the agent with arbitrary input reports, device-event messages, requests of other
// programs and linked-program checks, on the manual clock, against a keyboard whose answers and
// read-back streams come from the input as well. Nothing may crash or hang, and every settings
// field must stay in its range.
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/devchannel/Backend.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/MessageLoop.h"
#include "settings/Defaults.h"
#include "settings/FunctionCodes.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Limits.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/XdgSandbox.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

// A profile whose keys carry every function of the table (key index i the table's row i), a
// program to start and a linked program, uploaded to the keyboard once.
void WriteRichProfile() {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    const auto table = settings::FunctionTable();
    for (size_t i = 0; i < table.size() && i < kKeyCount; ++i) {
        profile->keys[i].kind = KeyKind::function;
        profile->keys[i].functionCode = table[i].firstCode;
        profile->keys[i].eventCount = 2;
        profile->keys[i].events[0] = {0x80, 0, 0x04};
        profile->keys[i].events[1] = {0x00, 0, 0x04};
        platform::copy_to_array(profile->keys[i].programPath, u"/opt/program");
    }
    platform::copy_to_array(profile->linkExe[0], u"/games/game.exe");
    settings::WriteProfile(u"Profile 1", *profile);
    settings::WriteProfile(u"Profile 3", *profile);
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t word() {
        return static_cast<int32_t>(byte() | (byte() << 8) | (byte() << 16) | (byte() << 24));
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The keyboard: every query answer and every read-back stream is taken from the input.
class FuzzBoard final : public platform::devchannel::Backend {
public:
    bool start(platform::devchannel::BackendEvents& events, uint16_t, uint16_t) override {
        events_ = &events;
        events.device_arrived(
            1, {0x060B, 0x650B, 0x0021, {{0x0001, 0x000C}, {0xFF00, 0xFF03}, {0x0001, 0xFF01}}});
        return true;
    }
    void stop() override { events_ = nullptr; }
    bool write(uint64_t, size_t, std::span<const uint8_t> report) override {
        const bool read =
            report.size() > 1 && report[0] == 0x07 && (report[1] == 0x84 || report[1] == 0x85);
        if (read && events_ && input) {
            Stream();
        }
        return true;
    }
    bool read_answer(uint64_t, size_t, std::span<uint8_t> answer) override {
        for (uint8_t& b : answer) {
            b = input ? input->byte() : 0;
        }
        return true;
    }
    // An input report of the command collection, as the keyboard would send it.
    void Send(std::span<const uint8_t> report) {
        if (events_) {
            events_->input_report(1, 2, report);
        }
    }

    Input* input = nullptr;

private:
    // Up to 47 reports: enough to complete a key-matrix read (20) or a macro read (38).
    void Stream() {
        const int count = input->byte() % 48;
        for (int i = 0; i < count; ++i) {
            std::array<uint8_t, 9> report{0x08};
            for (size_t b = 1; b < report.size(); ++b) {
                report[b] = input->byte();
            }
            Send(report);
        }
    }

    platform::devchannel::BackendEvents* events_ = nullptr;
};

struct Harness {
    Harness() {
        platform::profile::set_durable_writes(false);
        settings::PrepareUserFolders();
        WriteRichProfile();
        hub.create(nullptr, suite::kHubTitle, {});
        page.create(&hub, suite::kSettingsPageTitle, {});
        agent.CreateAgentWindow();
        agent.post(suite::kMsgFullUpload);
        platform::pump_messages();
    }

    platform::ManualClock clock{1000, 0};
    ScopedClock clock_guard{clock};
    FuzzBoard* board = new FuzzBoard;
    XdgSandbox sandbox;
    ScopedChannel channel{std::unique_ptr<FuzzBoard>(board)};
    PeerWindow hub, page;
    TestHidWnd agent;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckRanges(const TestHidWnd& agent) {
    const tagMECHANICAL_SETTING& s = agent.Settings();
    Check(suite::IsValidMode(s.mode) && s.pollingRate <= 3 && s.keyMode <= 1 && s.syncMode <= 1);
    Check(agent.SavedMode() >= -1 && agent.SavedMode() <= 2);
    Check(agent.InstantSwitch() == 0 ||
          (agent.InstantSwitch() >= 0x161 && agent.InstantSwitch() <= 0x163));
    for (size_t i = 0; i < kPerformanceCount; ++i) {
        Check(s.profile.performance.bytes[i] <= settings::kPerformanceMaximum[i]);
    }
    for (const uint8_t flag : s.profile.light.keys) {
        Check(flag <= 1);
    }
    for (const tagBUTTON_INFO& key : s.profile.keys) {
        Check(key.eventCount <= kMacroEventCount && key.kind <= KeyKind::function);
    }
    for (const tagBUTTON_INFO& key : s.profile.gKeys) {
        Check(key.eventCount <= kMacroEventCount && key.kind <= KeyKind::function);
    }
}

void Step(Harness& h, Input& in) {
    constexpr const char16_t* kForeground[] = {u"", u"game", u"OSD.exe", u"other"};
    switch (in.byte() % 6) {
    case 0: {
        std::vector<uint8_t> report(in.byte() % 12);
        for (uint8_t& b : report) {
            b = in.byte();
        }
        h.board->Send(report);
        break;
    }
    case 1:
        h.agent.post(suite::kMsgDeviceEvent, in.byte(), in.word());
        break;
    case 2:
        platform::desktop::broadcast(h.agent.SyncMessage(), in.byte() % 24,
                                     static_cast<int8_t>(in.byte()));
        break;
    case 3:
        h.agent.post(suite::kMsgLaunchProgram, in.byte() % 3, in.word());
        break;
    case 4:
        h.agent.post(in.byte() & 1 ? suite::kMsgBrightness : suite::kMsgBrightnessQuery,
                     static_cast<platform::WParam>(in.word()));
        break;
    default:
        h.agent.foreground = kForeground[in.byte() % 4];
        h.clock.advance(agent::kLinkedProgramPeriodMs);
        break;
    }
    platform::pump_messages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    // What the stand-ins record would only grow over a run.
    harness.agent.opened.clear();
    harness.agent.repeat_delays.clear();
    harness.hub.received.clear();
    harness.page.received.clear();
    Input input(data, size);
    harness.board->input = &input;
    for (int steps = 0; !input.empty() && steps < 64; ++steps) {
        Step(harness, input);
        CheckRanges(harness.agent);
    }
    harness.board->input = nullptr;
    return 0;
}
