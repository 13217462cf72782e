#include "agent/USBDriver.h"

#include "agent/InputReport.h"
#include "agent/Peers.h"
#include "platform/base/Clock.h"
#include "platform/devchannel/DevChannel.h"
#include "platform/window/Dispatch.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"
#include "suite/Messages.h"

#include <algorithm>
#include <atomic>

namespace dc = platform::devchannel;
using agent::Report;

namespace {

constexpr uint32_t kResponseTimeoutMs = 8000;

// The input callback runs on a thread of the channel; it reaches the link through this pointer,
// which is cleared (after the channel stopped) when the link goes away.
std::atomic<CUSBDriver*> g_driver{nullptr};

// The keyboard's three collections: consumer keys, data, commands.
dc::MatchRecord KeyboardMatch() {
    dc::MatchRecord match{};
    match.vendor_id = suite::protocol::kVendorId;
    match.product_id = suite::protocol::kProductId;
    for (const dc::CollectionUsage& usage : suite::protocol::kCollections) {
        match.pairs[match.pair_count++] = {usage.usage, usage.usage_page};
    }
    return match;
}

void Pause(uint32_t ms) {
    platform::current_clock().sleep_ms(ms);
}

} // namespace

CUSBDriver::CUSBDriver() {
    g_driver.store(this);
}

CUSBDriver::~CUSBDriver() {
    if (started_) {
        dc::set_input_callback(nullptr);
        dc::stop();
    }
    CUSBDriver* self = this;
    g_driver.compare_exchange_strong(self, nullptr);
}

bool CUSBDriver::CreateLinkWindow() {
    return create(nullptr, u"", platform::Rect::from_xywh(1, 1, 1, 1));
}

bool CUSBDriver::OpenChannel() {
    if (open_.load()) {
        dc::stop();
    }
    const dc::MatchRecord match = KeyboardMatch();
    dc::set_match(&match);
    dc::set_input_callback([](uint32_t, const uint8_t* report, uint32_t length) {
        if (CUSBDriver* driver = g_driver.load()) {
            driver->OnInputReport(report, length);
        }
    });
    // Notices arrive on the channel's threads as well as during start; the collection list is
    // guarded, and the owner hears of them through posted messages only. They come through the
    // sink, never as a window message: the driver's window is reachable from other programs,
    // and a notice message carries a pointer in lParam that only this process can vouch for.
    const int started =
        dc::start([this](uint32_t, const Notice& notice) { OnCollectionNotice(notice); },
                  suite::kMsgCollectionNotice);
    started_ = true;
    open_.store(started != 0);
    return open_.load();
}

bool CUSBDriver::ResetChannel() {
    const dc::MatchRecord none{};
    dc::set_match(&none);
    dc::set_input_callback(nullptr);
    dc::stop();
    open_.store(false);
    return OpenChannel();
}

uint16_t CUSBDriver::FirmwareVersion() {
    return dc::firmware_version();
}

void CUSBDriver::OnCollectionNotice(const Notice& notice) {
    std::unique_lock lock(collections_mutex_);
    if (notice.state == dc::kArrived) {
        if (collections_.Arrive(notice)) {
            open_.store(true);
            lock.unlock();
            Notify(1);
        }
    } else if (collections_.Remove(notice, open_.load())) {
        open_.store(false);
        lock.unlock();
        Notify(0);
    }
}

void CUSBDriver::Notify(int connected) {
    platform::post_message(owner_, suite::kMsgDevicePlug, 0, connected);
}

void CUSBDriver::OnInputReport(const uint8_t* report, uint32_t length) {
    const std::span<const uint8_t> bytes(report, length);
    const agent::InputAction action = agent::ClassifyInputReport(bytes, request_.IsPending());
    using Target = agent::InputAction::Target;
    switch (action.target) {
    case Target::pendingRequest:
        request_.Offer(bytes.subspan<1, 8>());
        break;
    case Target::agentWindow:
        platform::post_message(owner_, action.message, action.wparam, action.lparam);
        break;
    case Target::settingsPage:
        agent::PostToSettingsPage(action.message, action.wparam, action.lparam);
        break;
    case Target::none:
        break;
    }
}

bool CUSBDriver::EnsureOpen() {
    return open_.load() || OpenChannel();
}

uint32_t CUSBDriver::CommandCollection() const {
    std::lock_guard lock(collections_mutex_);
    return collections_.DeviceId(suite::protocol::kCommandCollection);
}

uint32_t CUSBDriver::DataCollection() const {
    std::lock_guard lock(collections_mutex_);
    return collections_.DeviceId(suite::protocol::kDataCollection);
}

bool CUSBDriver::WriteCommand(const Report& report) {
    const bool written =
        dc::write_command_report(CommandCollection(), report.data(), report.size()) != 0;
    Pause(command_pause_ms_);
    return written;
}

bool CUSBDriver::WriteData(const std::vector<Report>& reports) {
    const uint32_t collection = DataCollection();
    bool all = true;
    for (const Report& report : reports) {
        all = dc::write_data_report(collection, report.data(), report.size()) != 0 && all;
        Pause(agent::kDataPauseMs);
    }
    return all;
}

bool CUSBDriver::ReadAnswer(Report& answer) {
    if (dc::read_report(CommandCollection(), answer.data(), answer.size()) != 0) {
        return true;
    }
    answer.fill(0); // whatever a failed read left there is no answer
    return false;
}

int CUSBDriver::SelectMode(int mode) {
    return EnsureOpen() && WriteCommand(agent::SelectModeCommand(mode)) ? 0 : 1;
}

int CUSBDriver::SetPolling(int index) {
    return EnsureOpen() && WriteCommand(agent::PollingCommand(index)) ? 0 : 1;
}

int CUSBDriver::SetKeyMode(int key_mode) {
    return EnsureOpen() && WriteCommand(agent::KeyModeCommand(key_mode)) ? 0 : 1;
}

int CUSBDriver::SetLightSwitches(int mode, const tagLIGHT_INFO& light) {
    return EnsureOpen() && WriteCommand(agent::LightCommand(mode, light.switches)) ? 0 : 1;
}

int CUSBDriver::WriteKeyMatrix(int mode, const settings::KeyMatrix& matrix) {
    if (!EnsureOpen()) {
        return 1;
    }
    const bool command = WriteCommand(agent::WriteMatrixCommand(mode));
    const bool data = WriteData(agent::MatrixDataReports(matrix));
    return command && data ? 0 : 1;
}

int CUSBDriver::WriteMacros(int mode, std::span<const agent::MacroBlock> blocks) {
    if (!EnsureOpen()) {
        return 1;
    }
    bool all = true;
    const size_t count = std::min<size_t>(blocks.size(), suite::kMacroSlots);
    for (size_t slot = 0; slot < count; ++slot) {
        all = WriteCommand(agent::WriteMacroCommand(mode, static_cast<int>(slot))) && all;
        all = WriteData(agent::MacroDataReports(blocks[slot])) && all;
    }
    return all ? 0 : 1;
}

int CUSBDriver::WriteCombinations(
    std::span<const agent::Combination, suite::kCombinationSlots> table) {
    if (!EnsureOpen()) {
        return 1;
    }
    const bool command = WriteCommand(agent::WriteCombinationsCommand());
    std::vector<Report> reports;
    for (const agent::Combination& entry : table) {
        reports.push_back(agent::CombinationReport(entry));
    }
    // Only the command's own write decides the result.
    WriteData(reports);
    return command ? 0 : 1;
}

void CUSBDriver::UploadKeys(int mode, const agent::DeviceData& data) {
    WriteKeyMatrix(mode, data.matrix);
    if (data.macro_count > 0) {
        WriteMacros(mode, std::span(data.macros).first(data.macro_count));
    }
    if (data.combination_count > 0) {
        WriteCombinations(data.combinations);
    }
}

bool CUSBDriver::Query(const Report& command, Report& answer) {
    answer.fill(0);
    const bool written = WriteCommand(command);
    // Without a written command there is no answer to read; the old one must not count.
    const bool read = written && ReadAnswer(answer);
    Pause(command_pause_ms_);
    return read;
}

int CUSBDriver::QueryMode(int& mode) {
    Report answer;
    if (!EnsureOpen() || !Query(agent::QueryModeCommand(), answer)) {
        return 1;
    }
    mode = agent::ModeFromAnswer(answer);
    return 0;
}

int CUSBDriver::QueryBrightness(int mode) {
    if (!EnsureOpen()) {
        return 1;
    }
    Report answer;
    Query(agent::QueryBrightnessCommand(mode), answer);
    return agent::BrightnessFromAnswer(answer);
}

int CUSBDriver::Request(const Report& command, int reports, std::span<uint8_t> destination) {
    if (!EnsureOpen()) {
        return 1;
    }
    request_.Prepare(reports, reports * 8);
    if (dc::write_command_report(CommandCollection(), command.data(), command.size()) == 0) {
        request_.Cancel();
        return 1;
    }
    const auto bytes = request_.Await(kResponseTimeoutMs);
    if (!bytes) {
        return 1;
    }
    std::copy_n(bytes->begin(), std::min(bytes->size(), destination.size()), destination.begin());
    Pause(command_pause_ms_);
    return 0;
}

int CUSBDriver::ReadKeyMatrix(int mode, settings::KeyMatrix& matrix) {
    return Request(agent::ReadMatrixCommand(mode), suite::protocol::kMatrixReadReports, matrix);
}

int CUSBDriver::ReadMacro(int mode, int slot, agent::MacroBlock& block) {
    return Request(agent::ReadMacroCommand(mode, slot), suite::protocol::kMacroReadReports, block);
}
