#include "platform/devchannel/HidrawBackend.h"

#include "platform/base/Log.h"
#include "platform/devchannel/ReportDescriptor.h"
#include "platform/devchannel/SysfsHid.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace platform::devchannel {

struct HidrawBackend::Node {
    NodeIo& io;
    int fd = -1;
    std::string name;
    uint64_t key = 0;
    std::vector<TopLevelCollection> collections;
    bool numbered = false;
    std::mutex io_mutex;

    Node(NodeIo& node_io, int node_fd) : io(node_io), fd(node_fd) {}
    ~Node() { io.close_node(fd); }
};

namespace {

constexpr size_t kMaxInputBytes = 4096;

bool is_hidraw_name(const std::string& name) {
    return name.starts_with("hidraw");
}

// The report that carries writes to a collection: its output report, else its feature report.
const ReportInfo* write_report_of(const TopLevelCollection& collection, bool& as_feature) {
    const ReportInfo* output = first_report(collection, ReportKind::output);
    as_feature = output == nullptr;
    return output ? output : first_report(collection, ReportKind::feature);
}

// The report number followed by the report, sized as the descriptor declares it (the given size
// when it declares none).
std::vector<uint8_t> framed(const ReportInfo* info, std::span<const uint8_t> report) {
    const size_t declared = info ? (info->bits + 7) / 8 : 0;
    std::vector<uint8_t> bytes(1 + (declared ? declared : report.size()), 0);
    bytes[0] = info ? info->report_id : 0;
    std::copy_n(report.begin(), std::min(report.size(), bytes.size() - 1), bytes.begin() + 1);
    return bytes;
}

} // namespace

HidrawBackend::HidrawBackend(HidrawFolders folders, NodeIo& io)
    : folders_(std::move(folders)), io_(io) {}

HidrawBackend::~HidrawBackend() {
    stop();
}

bool HidrawBackend::start(BackendEvents& events, uint16_t vendor_id, uint16_t product_id) {
    stop();
    events_ = &events;
    vendor_id_ = vendor_id;
    product_id_ = product_id;
    if (!watch_.open(folders_.dev)) {
        log::warning("hidraw: cannot watch " + folders_.dev);
        return false;
    }
    loop_.rearm();
    loop_.add(watch_.fd(), [this](short) { on_folder_change(); });
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folders_.sysfs_class, error)) {
        try_add(entry.path().filename().string());
    }
    thread_ = std::thread([this] { loop_.run(); });
    return true;
}

void HidrawBackend::stop() {
    loop_.quit();
    if (thread_.joinable()) {
        thread_.join();
    }
    std::map<uint64_t, std::shared_ptr<Node>> nodes;
    {
        std::lock_guard lock(mutex_);
        nodes.swap(nodes_);
    }
    for (auto& [key, node] : nodes) {
        loop_.remove(node->fd);
    }
    loop_.remove(watch_.fd());
    watch_.close();
}

void HidrawBackend::try_add(const std::string& name) {
    if (!is_hidraw_name(name)) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, node] : nodes_) {
            if (node->name == name) {
                return;
            }
        }
    }
    const auto info = sysfs_hid::read_node(folders_.sysfs_class, name);
    if (!info || (vendor_id_ && info->ids.vendor_id != vendor_id_) ||
        (product_id_ && info->ids.product_id != product_id_)) {
        return;
    }
    auto collections = parse_report_descriptor(info->descriptor);
    // Permissions may arrive a moment after the node: a later attribute change retries.
    const int fd = collections.empty() ? -1 : io_.open_node(folders_.dev + "/" + name);
    if (fd < 0) {
        log::debug("hidraw: cannot use " + name);
        return;
    }
    auto node = std::make_shared<Node>(io_, fd);
    node->name = name;
    node->numbered = uses_report_ids(collections);
    node->collections = std::move(collections);
    DeviceInfo device{info->ids.vendor_id, info->ids.product_id, info->firmware_version, {}};
    for (const auto& collection : node->collections) {
        device.collections.push_back(collection.usage);
    }
    {
        std::lock_guard lock(mutex_);
        node->key = next_key_++;
        nodes_[node->key] = node;
    }
    loop_.add(fd, [this, node](short) { on_readable(node); });
    events_->device_arrived(node->key, device);
}

void HidrawBackend::drop(uint64_t key) {
    std::shared_ptr<Node> node;
    {
        std::lock_guard lock(mutex_);
        const auto it = nodes_.find(key);
        if (it == nodes_.end()) {
            return;
        }
        node = it->second;
        nodes_.erase(it);
    }
    loop_.remove(node->fd);
    events_->device_removed(key);
}

void HidrawBackend::on_folder_change() {
    for (const auto& event : watch_.read_events()) {
        if (event.change != FolderWatch::Change::disappeared) {
            try_add(event.name);
            continue;
        }
        std::vector<uint64_t> gone;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [key, node] : nodes_) {
                if (node->name == event.name) {
                    gone.push_back(key);
                }
            }
        }
        std::for_each(gone.begin(), gone.end(), [this](uint64_t key) { drop(key); });
    }
}

void HidrawBackend::on_readable(const std::shared_ptr<Node>& node) {
    std::vector<uint8_t> report(kMaxInputBytes + 1);
    // An unnumbered report gets the number 0 in front, so callers always see it first.
    const size_t offset = node->numbered ? 0 : 1;
    const long got = io_.read_report(node->fd, {report.data() + offset, kMaxInputBytes});
    if (got <= 0) {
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
    std::lock_guard lock(mutex_);
    const auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : it->second;
}

bool HidrawBackend::write(uint64_t device_key, size_t collection,
                          std::span<const uint8_t> report) {
    const auto node = find(device_key);
    if (!node || collection >= node->collections.size()) {
        return false;
    }
    bool as_feature = false;
    const ReportInfo* info = write_report_of(node->collections[collection], as_feature);
    const std::vector<uint8_t> bytes = framed(info, report);
    std::lock_guard lock(node->io_mutex);
    return as_feature && info ? io_.set_feature(node->fd, bytes)
                              : io_.write_output(node->fd, bytes);
}

bool HidrawBackend::read_answer(uint64_t device_key, size_t collection,
                                std::span<uint8_t> answer) {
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
    if (got <= 1) {
        return false;
    }
    std::fill(answer.begin(), answer.end(), 0);
    std::copy_n(bytes.begin() + 1, std::min(answer.size(), static_cast<size_t>(got) - 1),
                answer.begin());
    return true;
}

} // namespace platform::devchannel
