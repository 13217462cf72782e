/*
 * Collects what sysfs holds about the HID device behind a hidraw node. read_hid_device reads the
 * folder's uevent and report descriptor, parse_hid_id takes vendor and product from the uevent's
 * HID_ID line, and firmware_above climbs to the first bcdDevice attribute, which parse_bcd turns
 * into a number. Every read goes through read_attribute, so each is bounded and a missing file
 * becomes an empty optional.
 */
#include "platform/devchannel/SysfsHid.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform::devchannel::sysfs_hid {
namespace {

namespace fs = std::filesystem;

// Sysfs attributes are small; a bound keeps a strange file from being read whole.
constexpr std::streamsize kMaxAttributeBytes = 8192;

std::optional<std::string> read_attribute(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A longer file is cut at the bound without notice; gcount then shrinks the string to what was
    // read, so an empty file gives an empty string, not nothing.
    std::string text(static_cast<size_t>(kMaxAttributeBytes), '\0');
    in.read(text.data(), kMaxAttributeBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::optional<uint32_t> hex_field(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Every character must be a hex digit: "060B" gives 0x060B, while "060B\n" fails because the
    // newline is left over.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

uint16_t firmware_above(const fs::path& hid_device) {
    std::error_code error;
    // Resolving the link first makes parent_path climb the real device tree rather than the folder
    // the path was written in.
    fs::path folder = fs::canonical(hid_device, error);
    // The first step already goes to the parent, so the folder itself is never checked. At most
    // four parents are tried, and the first bcdDevice found decides, even when it does not parse
    // (then 0).
    for (int level = 0; level < 4 && !error && folder.has_parent_path(); ++level) {
        folder = folder.parent_path();
        if (const auto text = read_attribute(folder / "bcdDevice")) {
            return parse_bcd(*text).value_or(0);
        }
    }
    return 0;
}

} // namespace

std::optional<Ids> parse_hid_id(std::string_view uevent) {
    constexpr std::string_view key = "HID_ID=";
    for (size_t at = 0; at < uevent.size();) {
        const size_t end = std::min(uevent.find('\n', at), uevent.size());
        const std::string_view line = uevent.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(key)) {
            continue;
        }
        const std::string_view value = line.substr(key.size());
        const size_t first = value.find(':');
        // The bus field before the first colon goes unchecked. For "HID_ID=0003:0000060B:0000650B"
        // the vendor is 0x060B and the product 0x650B, and a field over 0xFFFF is refused rather
        // than cut.
        const size_t second = value.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) {
            return std::nullopt;
        }
        const auto vendor = hex_field(value.substr(first + 1, second - first - 1));
        const auto product = hex_field(value.substr(second + 1));
        if (!vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) {
            return std::nullopt;
        }
        return Ids{static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*product)};
    }
    return std::nullopt;
}

std::optional<uint16_t> parse_bcd(std::string_view text) {
    // After stripping, "0105\n" reads as hex 0x0105, so the digits stay as their BCD nibbles.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    const auto value = hex_field(text);
    return value && *value <= 0xFFFF ? std::optional<uint16_t>(static_cast<uint16_t>(*value))
                                     : std::nullopt;
}

std::string hid_device_of(const std::string& class_folder, const std::string& node) {
    return (fs::path(class_folder) / node / "device").string();
}

std::optional<NodeInfo> read_hid_device(const std::string& hid_device) {
    const fs::path device(hid_device);
    const auto uevent = read_attribute(device / "uevent");
    const auto descriptor = read_attribute(device / "report_descriptor");
    const auto ids = uevent ? parse_hid_id(*uevent) : std::nullopt;
    // An empty descriptor counts as unreadable, so each NodeInfo returned holds at least one
    // descriptor byte.
    if (!ids || !descriptor || descriptor->empty()) {
        return std::nullopt;
    }
    NodeInfo info;
    info.ids = *ids;
    info.descriptor.assign(descriptor->begin(), descriptor->end());
    info.firmware_version = firmware_above(device);
    return info;
}

} // namespace platform::devchannel::sysfs_hid
