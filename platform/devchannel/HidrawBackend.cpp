/*
 * Turns hidraw nodes into devices. Each event for a hidraw-named entry is resolved to a node path
 * and a HID sysfs folder. The entry's ids are then compared with the wanted vendor and product,
 * and its report descriptor is parsed into top-level collections. Finally the node is opened and
 * handed to the base class with a readable callback. Input is read on the loop thread and routed
 * to a collection by report number. Writes and answers run on caller threads and are serialized
 * per node by io_mutex. Node closes its descriptor when its last shared reference goes.
 */
#include "platform/devchannel/HidrawBackend.h"

#include "platform/base/Log.h"
#include "platform/devchannel/FolderWatch.h"
#include "platform/devchannel/ReportDescriptor.h"
#include "platform/devchannel/SysfsHid.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform::devchannel {

struct HidrawBackend::Node final : OpenDevice {
    NodeIo& io;
    std::vector<TopLevelCollection> collections;
    bool numbered = false;
    // Keeps a write and a feature or input read on the same descriptor from interleaving across
    // caller threads.
    std::mutex io_mutex;

    Node(NodeIo& node_io, int node_fd) : io(node_io) { fd = node_fd; }
    ~Node() override { io.close_node(fd); }
};

namespace {

// Largest input read in one call; on_readable allocates one byte more for the number it may put in
// front.
constexpr size_t kMaxInputBytes = 4096;

bool is_hidraw_name(const std::string& name) {
    return name.starts_with("hidraw");
}

// The report that carries writes to a collection: its output report, else its feature report.
const ReportInfo* write_report_of(const TopLevelCollection& collection, bool& as_feature) {
    const ReportInfo* output = first_report(collection, ReportKind::output);
    // as_feature is set even when neither report exists; write checks info as well before choosing
    // set_feature.
    as_feature = output == nullptr;
    return output ? output : first_report(collection, ReportKind::feature);
}

// The report number followed by the report, sized as the descriptor declares it (the given size
// when it declares none).
std::vector<uint8_t> framed(const ReportInfo* info, std::span<const uint8_t> report) {
    // Declared size in whole bytes, rounded up: 20 bits give 3, so a 5-byte report is cut to 3 and
    // a 1-byte one padded with zeros to 3, all behind the number byte.
    const size_t declared = info ? (info->bits + 7) / 8 : 0;
    std::vector<uint8_t> bytes(1 + (declared ? declared : report.size()), 0);
    bytes[0] = info ? info->report_id : 0;
    std::copy_n(report.begin(), std::min(report.size(), bytes.size() - 1), bytes.begin() + 1);
    return bytes;
}

} // namespace

HidrawBackend::HidrawBackend(HidrawFolders folders, NodeIo& io)
    : folders_(std::move(folders)),
      watch_(std::make_unique<FolderWatch>(folders_.dev, folders_.sysfs_class)), io_(io) {}

HidrawBackend::HidrawBackend(std::unique_ptr<DeviceWatch> watch, NodeIo& io)
    : watch_(std::move(watch)), io_(io) {}

HidrawBackend::~HidrawBackend() {
    stop();
}

bool HidrawBackend::start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) {
    return start_watching(events, vendor_id, product_id, *watch_);
}

// A watch that knows only names leaves the node and the HID device to the folders.
DeviceWatch::Event HidrawBackend::with_paths(DeviceWatch::Event entry) const {
    if (entry.node.empty()) {
        entry.node = folders_.dev + "/" + entry.name;
    }
    if (entry.hid_device.empty()) {
        entry.hid_device = sysfs_hid::hid_device_of(folders_.sysfs_class, entry.name);
    }
    return entry;
}

void HidrawBackend::appeared(const DeviceWatch::Event& event) {
    const std::string& name = event.name;
    // known() makes repeated appearance or attribute events for an already open node do nothing.
    if (!is_hidraw_name(name) || known(name)) {
        return;
    }
    const DeviceWatch::Event entry = with_paths(event);
    const auto info = sysfs_hid::read_hid_device(entry.hid_device);
    if (!info || info->ids.vendor_id != vendor_id_ || info->ids.product_id != product_id_) {
        return;
    }
    auto collections = parse_report_descriptor(info->descriptor);
    // Permissions may arrive a moment after the node: a later attribute change retries.
    const int fd = collections.empty() ? -1 : io_.open_node(entry.node);
    if (fd < 0) {
        log::debug("hidraw: cannot use " + name);
        return;
    }
    auto node = std::make_shared<Node>(io_, fd);
    node->name = name;
    // Numbering is per node: if any report has a non-zero number, every read from the node starts
    // with that number.
    node->numbered = uses_report_ids(collections);
    node->collections = std::move(collections);
    DeviceInfo device{info->ids.vendor_id, info->ids.product_id, info->firmware_version, {}};
    for (const auto& collection : node->collections) {
        device.collections.push_back(collection.usage);
    }
    add(node, device, [this, node] { on_readable(node); });
}

void HidrawBackend::on_readable(const std::shared_ptr<Node>& node) {
    std::vector<uint8_t> report(kMaxInputBytes + 1);
    // An unnumbered report gets the number 0 in front, so callers always see it first.
    const size_t offset = node->numbered ? 0 : 1;
    const long got = io_.read_report(node->fd, {report.data() + offset, kMaxInputBytes});
    if (got <= 0) {
        // EAGAIN only means nothing was waiting; end of file or any other error drops the device,
        // removing it from the loop.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            drop(node->key);
        }
        return;
    }
    report.resize(offset + static_cast<size_t>(got));
    const int collection = collection_of_input(node->collections, report[0]);
    if (collection >= 0) {
        events_->input_report(node->key, static_cast<size_t>(collection), report);
    }
}

std::shared_ptr<HidrawBackend::Node> HidrawBackend::find(uint64_t key) {
    return std::static_pointer_cast<Node>(find_device(key));
}

bool HidrawBackend::write(uint64_t device_key, size_t collection, std::span<const uint8_t> report) {
    const auto node = find(device_key);
    if (!node || collection >= node->collections.size()) {
        return false;
    }
    bool as_feature = false;
    const ReportInfo* info = write_report_of(node->collections[collection], as_feature);
    const std::vector<uint8_t> bytes = framed(info, report);
    std::lock_guard lock(node->io_mutex);
    // Feature only when the collection has a feature report and no output one; with neither,
    // framed sends the report unsized under number 0 as an output write.
    return as_feature && info ? io_.set_feature(node->fd, bytes)
                              : io_.write_output(node->fd, bytes);
}

bool HidrawBackend::read_answer(uint64_t device_key, size_t collection, std::span<uint8_t> answer) {
    const auto node = find(device_key);
    if (!node || collection >= node->collections.size()) {
        return false;
    }
    const TopLevelCollection& target = node->collections[collection];
    const ReportInfo* feature = first_report(target, ReportKind::feature);
    const ReportInfo* info = feature ? feature : first_report(target, ReportKind::input);
    if (!info) {
        return false;
    }
    std::vector<uint8_t> bytes = framed(info, {});
    std::lock_guard lock(node->io_mutex);
    const long got = feature ? io_.get_feature(node->fd, bytes) : io_.get_input(node->fd, bytes);
    // A count of 0 or 1 holds at most the report number, so there is no answer to copy.
    if (got <= 1) {
        return false;
    }
    // The answer is zeroed, then receives the report without its number byte, cut to the answer's
    // size.
    std::fill(answer.begin(), answer.end(), 0);
    std::copy_n(bytes.begin() + 1, std::min(answer.size(), static_cast<size_t>(got) - 1),
                answer.begin());
    return true;
}

} // namespace platform::devchannel
