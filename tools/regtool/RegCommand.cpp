/*
 * Implements halvra-reg: run_reg_command turns arguments[1] into a root and a path, rejects paths
 * the hive cannot hold, then picks add, show or remove by the command word and the argument count.
 * Arguments are indexed as [0] command, [1] key, [2] value name, [3] text or "--dword", [4]
 * number. Each action opens or creates a RegistryKey and passes its Status to report, which writes
 * the error line and turns the status into an exit code; only show writes to out.
 */
#include "tools/regtool/RegCommand.h"

#include "platform/base/Text.h"
#include "platform/system/HiveText.h"
#include "platform/system/RegistryHive.h"
#include "platform/system/RegistryKey.h"

#include <charconv>
#include <optional>

using platform::registry::RegistryKey;
using platform::registry::Root;
using platform::registry::Status;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: halvra-reg add <key> [<name> <text> | <name> --dword <number>]\n"
    "       halvra-reg show <key>\n"
    "       halvra-reg delete <key> [<name>]\n"
    "<key> begins with HKEY_LOCAL_MACHINE (HKLM) or HKEY_CURRENT_USER (HKCU)\n";

struct KeyName {
    Root root;
    std::u16string path; // below the root, without leading backslash
};

// Splits at the first backslash and matches the part before it, ignoring case, against both
// spellings of each root. Example: "hklm\SOFTWARE\X" gives local_machine and "SOFTWARE\X"; "HKCU"
// alone gives current_user and an empty path; "HKCR\X" gives nullopt.
std::optional<KeyName> parse_key(const std::string& argument) {
    const std::u16string text = platform::utf8_to_utf16(argument);
    const std::u16string_view first = std::u16string_view(text).substr(0, text.find(u'\\'));
    // With no backslash, first spans the whole text, and min keeps the start at the end of the
    // text rather than one past it.
    const std::u16string rest = text.substr(std::min(first.size() + 1, text.size()));
    const struct {
        std::u16string_view long_name, short_name;
        Root root;
    } roots[] = {{u"HKEY_LOCAL_MACHINE", u"HKLM", Root::local_machine},
                 {u"HKEY_CURRENT_USER", u"HKCU", Root::current_user}};
    for (const auto& root : roots) {
        if (platform::equals_no_case(first, root.long_name) ||
            platform::equals_no_case(first, root.short_name)) {
            return KeyName{root.root, rest};
        }
    }
    return std::nullopt;
}

// Why the hive cannot hold a key of this path, or "" when it can.
std::string key_name_fault(std::u16string_view path) {
    using Fault = platform::registry::RegistryHive::PathFault;
    Fault fault = Fault::none;
    // Only the fault is used and the split parts are discarded; fault stays none when split
    // reports nothing.
    platform::registry::RegistryHive::split(path, &fault);
    switch (fault) {
    case Fault::empty_name:
        return "the key name has an empty part (two backslashes in a row)";
    case Fault::long_name:
        return "a part of the key name is longer than 255 characters";
    case Fault::line_break:
        return "the key name holds a line break";
    case Fault::none:
        break;
    }
    return "";
}

// Maps "@" to the empty name, the key's default value; an empty argument already converts to the
// empty name.
std::u16string value_name(const std::string& argument) {
    return argument == "@" ? u"" : platform::utf8_to_utf16(argument);
}

// Accepts base 10, or base 16 after a 0x or 0X prefix. It rejects no digits, any trailing
// character and values that do not fit in 32 bits. Example: "0x1F" gives 31; "0x" and "12a" give
// nullopt; a leading minus is rejected because the target is unsigned.
std::optional<uint32_t> parse_dword(const std::string& text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    uint32_t number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number, hex ? 16 : 10);
    if (begin == end || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// Success gives 0 with no output. Any other status prints one line naming what failed and returns
// 1; statuses other than not_found and access_denied are shown as refused.
int report(Status status, const std::string& what, std::ostream& err) {
    if (status == Status::success) {
        return kDone;
    }
    err << "halvra-reg: " << what
        << (status == Status::not_found       ? ": not found\n"
            : status == Status::access_denied ? ": cannot write the registry file\n"
                                              : ": refused\n");
    return kFailed;
}

int add(const KeyName& name, const std::vector<std::string>& arguments, std::ostream& err) {
    // Valid sizes: 2 creates the key only, 4 sets a string value, and 5 with "--dword" at [3] sets
    // a DWORD. A size of 3, or 5 with anything else at [3], is a usage error.
    const bool dword = arguments.size() == 5 && arguments[3] == "--dword";
    if (arguments.size() != 2 && arguments.size() != 4 && !dword) {
        err << kUsageText;
        return kUsage;
    }
    auto key = RegistryKey::create(name.root, name.path);
    if (!key) {
        // A failed create is reported as access_denied, so the message says the registry file
        // cannot be written.
        return report(Status::access_denied, arguments[1], err);
    }
    if (arguments.size() == 2) {
        return kDone;
    }
    if (!dword) {
        return report(
            key->set_string(value_name(arguments[2]), platform::utf8_to_utf16(arguments[3])),
            arguments[2], err);
    }
    // The key already exists at this point, so a bad number still leaves it created.
    const auto number = parse_dword(arguments[4]);
    if (!number) {
        err << "halvra-reg: not a 32-bit number: " << arguments[4] << "\n";
        return kUsage;
    }
    return report(key->set_dword(value_name(arguments[2]), *number), arguments[2], err);
}

int show(const KeyName& name, const std::string& argument, std::ostream& out, std::ostream& err) {
    const auto key = RegistryKey::open(name.root, name.path);
    if (!key) {
        return report(Status::not_found, argument, err);
    }
    // The header line is "[ROOT]" for an empty path and "[ROOT\path]" otherwise; one line per
    // value follows it.
    std::u16string text = u"[" + std::u16string(platform::registry::root_name(name.root)) +
                          (name.path.empty() ? u"" : u"\\" + name.path) + u"]\n";
    for (const auto& value : key->values()) {
        text += platform::registry::value_line(value) + u"\n";
    }
    std::u16string subkey;
    // Enumerates subkeys from index 0 until a call does not succeed. The "Subkeys:" heading is
    // added only before the first subkey, so a key with none prints no heading.
    for (uint32_t index = 0; key->enum_subkey(index, subkey, 256) == Status::success; ++index) {
        text += (index == 0 ? u"\nSubkeys:\n  " : u"  ") + subkey + u"\n";
    }
    out << platform::utf16_to_utf8(text);
    return kDone;
}

int remove(const KeyName& name, const std::vector<std::string>& arguments, std::ostream& err) {
    // Three arguments delete a value from the key; two delete the key itself through its parent.
    if (arguments.size() == 3) {
        auto key = RegistryKey::open(name.root, name.path);
        return key ? report(key->delete_value(value_name(arguments[2])), arguments[2], err)
                   : report(Status::not_found, arguments[1], err);
    }
    // Example: "SOFTWARE\X\Y" gives parent "SOFTWARE\X" and last "Y"; "SOFTWARE" gives parent ""
    // (the root) and last "SOFTWARE"; an empty path gives an empty last.
    const size_t slash = name.path.rfind(u'\\');
    const std::u16string parent = slash == std::u16string::npos ? u"" : name.path.substr(0, slash);
    const std::u16string last = name.path.substr(slash == std::u16string::npos ? 0 : slash + 1);
    auto key = RegistryKey::open(name.root, parent);
    if (last.empty()) {
        err << "halvra-reg: a root cannot be deleted\n";
        return kUsage;
    }
    // A missing parent is reported as not_found against the whole key argument.
    return report(key ? key->delete_subkey(last) : Status::not_found, arguments[1], err);
}

} // namespace

int run_reg_command(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    // Fewer than two arguments, or an unknown root, ends in the usage text.
    const auto name = arguments.size() >= 2 ? parse_key(arguments[1]) : std::nullopt;
    if (!name) {
        err << kUsageText;
        return kUsage;
    }
    // Runs before dispatch, so every command rejects such a path before touching the registry.
    if (const std::string fault = key_name_fault(name->path); !fault.empty()) {
        err << "halvra-reg: " << fault << "\n";
        return kUsage;
    }
    const std::string& command = arguments[0];
    if (command == "add") {
        return add(*name, arguments, err);
    }
    if (command == "show" && arguments.size() == 2) {
        return show(*name, arguments[1], out, err);
    }
    if (command == "delete" && arguments.size() <= 3) {
        return remove(*name, arguments, err);
    }
    err << kUsageText;
    return kUsage;
}
