#include "agent/USBDriver.h"

#include "agent/InputReport.h"
#include "agent/Peers.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/devchannel/DevChannel.h"
#include "platform/window/Dispatch.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"
#include "suite/Messages.h"

#include <algorithm>
#include <atomic>
#include <malloc.h>

namespace dc = platform::devchannel;
using agent::Report;

namespace {

constexpr uint32_t kResponseTimeoutMs = 8000;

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

CUSBDriver::CUSBDriver() = default;

// The channel calls back into this link; once stopped it calls nothing any more.
CUSBDriver::~CUSBDriver() {
    if (started_) {
        dc::set_input_callback(nullptr);
        dc::stop();
    }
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
    dc::set_input_callback([this](uint32_t, const uint8_t* report, uint32_t length) {
        OnInputReport(report, length);
    });
    // Notices arrive on the channel's threads as well as during start; the collection list is
    // guarded, and the owner hears of them through posted messages only. They come through the
    // sink, never as a window message: the driver's window is reachable from other programs,
    // and a notice message carries a pointer in lParam that only this process can vouch for.
    const int started =
        dc::start([this](uint32_t, std::span<const Notice> notices) { OnNotices(notices); },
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

// A device's collections are recorded together before the owner hears of the connection, so
// that its first command finds the command collection in the list.
void CUSBDriver::OnNotices(std::span<const Notice> notices) {
    std::vector<int> changes;
    {
        std::lock_guard lock(collections_mutex_);
        for (const Notice& notice : notices) {
            if (const auto change = OnCollectionNotice(notice)) {
                changes.push_back(*change);
            }
        }
    }
    for (const int connected : changes) {
        Notify(connected);
    }
}

std::optional<int> CUSBDriver::OnCollectionNotice(const Notice& notice) {
    if (notice.state == dc::kArrived) {
        if (collections_.Arrive(notice)) {
            open_.store(true);
            return 1;
        }
    } else if (collections_.Remove(notice, open_.load())) {
        open_.store(false);
        // A read-back waiting for the keyboard's reports would otherwise wait out its time-out.
        request_.Abandon();
        return 0;
    }
    return std::nullopt;
}

// The message only wakes the owner; what it means waits here, so that a 0x5401 posted by
// another program finds nothing to take.
void CUSBDriver::Notify(int connected) {
    {
        std::lock_guard lock(collections_mutex_);
        plug_notices_.push_back(connected != 0);
    }
    platform::post_message(owner_, suite::kMsgDevicePlug, 0, connected);
}

std::optional<bool> CUSBDriver::TakePlugNotice() {
    std::lock_guard lock(collections_mutex_);
    if (plug_notices_.empty()) {
        return std::nullopt;
    }
    const bool connected = plug_notices_.front();
    plug_notices_.pop_front();
    return connected;
}

// A device that floods the agent with reports would otherwise grow its queue without bound;
// beyond the bound reports are dropped, with one log line per flood.
void CUSBDriver::PostEvent(const agent::InputAction& action) {
    if (waiting_events_.load() >= kMaxWaitingEvents) {
        if (!dropping_.exchange(true)) {
            platform::log::warning("keyboard: too many input reports waiting; dropping reports");
        }
        return;
    }
    ++waiting_events_;
    platform::post_message(owner_, action.message, action.wparam, action.lparam);
}

void CUSBDriver::EventHandled() {
    int waiting = waiting_events_.load();
    while (waiting > 0 && !waiting_events_.compare_exchange_weak(waiting, waiting - 1)) {
    }
    if (waiting <= 1 && dropping_.exchange(false)) {
        // The flood is over: hand the memory its messages took back to the system.
        malloc_trim(0);
    }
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
        PostEvent(action);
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

// A report the keyboard did not take ends what it belonged to at once: the pauses are there
// for a keyboard that is working through what it got.
bool CUSBDriver::WriteCommand(const Report& report) {
    if (dc::write_command_report(CommandCollection(), report.data(), report.size()) == 0) {
        return false;
    }
    Pause(command_pause_ms_);
    return true;
}

bool CUSBDriver::WriteData(const std::vector<Report>& reports) {
    const uint32_t collection = DataCollection();
    for (const Report& report : reports) {
        if (dc::write_data_report(collection, report.data(), report.size()) == 0) {
            return false;
        }
        Pause(command_pause_ms_ / 2);
    }
    return true;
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
    const bool written = WriteCommand(agent::WriteMatrixCommand(mode)) &&
                         WriteData(agent::MatrixDataReports(matrix));
    return written ? 0 : 1;
}

int CUSBDriver::WriteMacros(int mode, std::span<const agent::MacroBlock> blocks) {
    if (!EnsureOpen()) {
        return 1;
    }
    const size_t count = std::min<size_t>(blocks.size(), suite::kMacroSlots);
    for (size_t slot = 0; slot < count; ++slot) {
        if (!WriteCommand(agent::WriteMacroCommand(mode, static_cast<int>(slot))) ||
            !WriteData(agent::MacroDataReports(blocks[slot]))) {
            return 1;
        }
    }
    return 0;
}

int CUSBDriver::WriteCombinations(
    std::span<const agent::Combination, suite::kCombinationSlots> table) {
    if (!EnsureOpen()) {
        return 1;
    }
    if (!WriteCommand(agent::WriteCombinationsCommand())) {
        return 1;
    }
    std::vector<Report> reports;
    for (const agent::Combination& entry : table) {
        reports.push_back(agent::CombinationReport(entry));
    }
    return WriteData(reports) ? 0 : 1;
}

int CUSBDriver::UploadKeys(int mode, const agent::DeviceData& data) {
    if (WriteKeyMatrix(mode, data.matrix) != 0) {
        return 1;
    }
    if (data.macro_count > 0 &&
        WriteMacros(mode, std::span(data.macros).first(data.macro_count)) != 0) {
        return 1;
    }
    return data.combination_count > 0 ? WriteCombinations(data.combinations) : 0;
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
