/*
 * Implements RegistryKey on top of cached hive files. Reads go through load_hive, which parses a
 * root's file through a shared FileCache and, for the machine root, merges the per-user machine
 * file over it. Writes go through rewrite_hive, which lets the cache re-read, edit and reprint
 * only the file from hive_file. A RegistryKey holds just its root and path, so each query reloads
 * the hive and each edit first checks, through modify, that the key still exists. String and DWORD
 * values are converted to and from the little-endian byte layout of Value::data.
 */
#include "platform/system/RegistryKey.h"

#include "platform/base/Path.h"
#include "platform/system/FileCache.h"
#include "platform/system/HiveText.h"
#include "platform/system/KnownFolders.h"

#include <algorithm>

namespace platform::registry {
namespace {

// A single cache, built on first use, is shared by every load and rewrite in this file.
files::FileCache& cache() {
    static files::FileCache instance(4);
    return instance;
}

// The lambda captures the root so that the parser gets the root's name, for example
// parse_hive(bytes, "HKEY_CURRENT_USER").
std::function<RegistryHive(std::string_view)> parser(Root root) {
    return [root](std::string_view bytes) { return parse_hive(bytes, root_name(root)); };
}

// A hive file as it is now; a missing file is an empty hive.
std::shared_ptr<const RegistryHive> load_file(Root root, const std::u16string& file) {
    auto hive =
        file.empty() ? nullptr : cache().load_as<RegistryHive>(path::native(file), parser(root));
    // Both an empty file path and a null result from the cache become a fresh empty hive, so
    // callers never receive null.
    return hive ? hive : std::make_shared<const RegistryHive>();
}

// The hive as the programs read it: the machine root joins the user's own machine-level file
// to the system's.
std::shared_ptr<const RegistryHive> load_hive(Root root) {
    const std::u16string file = hive_file(root);
    auto hive = load_file(root, file);
    const std::u16string own_file =
        root == Root::local_machine ? user_machine_hive_file() : std::u16string();
    // Merging is skipped when there is no per-user file, or when both roots resolve to the same
    // file, since that would merge the hive into itself.
    if (own_file.empty() || own_file == file) {
        return hive;
    }
    const auto own = load_file(root, own_file);
    // If the per-user file adds nothing, the cached hive is returned without making a copy.
    if (own->root().subkeys.empty() && own->root().values.empty()) {
        return hive;
    }
    // The cached hive is const and shared, so the merge is done on a copy. merge gives the
    // per-user file's values precedence.
    auto joined = std::make_shared<RegistryHive>(*hive);
    joined->merge(*own);
    return joined;
}

// Applies an edit to the hive file under its lock; the file is written only when the edit
// succeeds.
Status rewrite_hive(Root root, const std::function<Status(RegistryHive&)>& edit) {
    const std::u16string file = hive_file(root);
    // When no folder is known or the folders cannot be created, the result is access_denied before
    // the file is touched.
    if (file.empty() || !path::create_folders(path::folder_of(file))) {
        return Status::access_denied;
    }
    // status carries the edit's result out of the lambda, which can only report whether to write.
    Status status = Status::success;
    const bool written = cache().rewrite_as<RegistryHive>(
        path::native(file), parser(root),
        [&](RegistryHive& hive) {
            status = edit(hive);
            return status == Status::success;
        },
        [root](const RegistryHive& hive) { return print_hive(hive, root_name(root)); });
    return written ? status : Status::access_denied;
}

std::u16string text_of(const std::vector<uint8_t>& data) {
    std::u16string text;
    // Reads little-endian UTF-16 units in pairs and stops at the first zero unit. An odd trailing
    // byte is ignored, so 41 00 42 00 00 00 gives "AB".
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

std::vector<uint8_t> data_of(std::u16string_view text) {
    std::vector<uint8_t> data;
    for (const char16_t unit : text) {
        // Writes the low byte first, then appends a zero unit, so "AB" becomes the 6 bytes 41 00
        // 42 00 00 00.
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return data;
}

} // namespace

std::u16string_view root_name(Root root) {
    return root == Root::local_machine ? u"HKEY_LOCAL_MACHINE" : u"HKEY_CURRENT_USER";
}

std::u16string hive_file(Root root) {
    const std::u16string folder =
        root == Root::local_machine ? folders::system_config() : folders::roaming_app_data();
    // An empty path here makes load_file see an empty hive and makes rewrite_hive answer
    // access_denied.
    if (folder.empty()) {
        return u"";
    }
    return path::join(folder, root == Root::local_machine ? u"halvra/registry/machine.reg"
                                                          : u"halvra/registry/user.reg");
}

std::u16string user_machine_hive_file() {
    const std::u16string folder = folders::roaming_app_data();
    return folder.empty() ? u"" : path::join(folder, u"halvra/registry/machine.reg");
}

std::optional<RegistryKey> RegistryKey::open(Root root, std::u16string_view path) {
    // The existence check uses the merged hive, so a machine key present only in the per-user file
    // still opens.
    if (!RegistryHive::split(path) || !load_hive(root)->has_key(path)) {
        return std::nullopt;
    }
    return RegistryKey(root, std::u16string(path));
}

std::optional<RegistryKey> RegistryKey::create(Root root, std::u16string_view path) {
    if (!RegistryHive::split(path)) {
        return std::nullopt;
    }
    // Writes go to the root's own file, so the key must exist there.
    if (load_file(root, hive_file(root))->has_key(path)) {
        return RegistryKey(root, std::u16string(path));
    }
    // The key is created under the file's lock. If it was already added meanwhile, create_key just
    // walks the existing keys.
    const Status status = rewrite_hive(root, [&](RegistryHive& hive) {
        return hive.create_key(path) ? Status::success : Status::invalid_parameter;
    });
    return status == Status::success ? std::optional(RegistryKey(root, std::u16string(path)))
                                     : std::nullopt;
}

std::shared_ptr<const RegistryHive> RegistryKey::hive() const {
    return load_hive(root_);
}

Status RegistryKey::enum_subkey(uint32_t index, std::u16string& name, size_t name_size) const {
    name.clear();
    const auto current = hive();
    // The hive is reloaded on every call, so index refers to the current enumeration order.
    if (!current->has_key(path_)) {
        return Status::not_found;
    }
    const std::vector<std::u16string> names = current->subkeys(path_);
    if (index >= names.size()) {
        return Status::no_more_items;
    }
    // name_size counts the terminating zero, so "Software" (8 units) needs a name_size of at least
    // 9.
    if (names[index].size() + 1 > name_size) {
        return Status::more_data;
    }
    name = names[index];
    return Status::success;
}

Status RegistryKey::query_value(std::u16string_view name, Value& value) const {
    const auto current = hive();
    if (!current->has_key(path_)) {
        return Status::not_found;
    }
    const auto found = current->value(path_, name);
    if (!found) {
        return Status::not_found;
    }
    value = *found;
    return Status::success;
}

Status RegistryKey::query_string(std::u16string_view name, std::u16string& text,
                                 size_t data_size) const {
    text.clear();
    Value value;
    const Status status = query_value(name, value);
    if (status != Status::success) {
        return status;
    }
    if (value.type != kString && value.type != kExpandString) {
        return Status::wrong_type;
    }
    // The size compared is the stored byte length, including the zero, so "AB" needs a data_size
    // of at least 6.
    if (value.data.size() > data_size) {
        return Status::more_data;
    }
    text = text_of(value.data);
    return Status::success;
}

Status RegistryKey::query_dword(std::u16string_view name, uint32_t& number) const {
    Value value;
    const Status status = query_value(name, value);
    if (status != Status::success) {
        return status;
    }
    // The data must be exactly 4 bytes. Any other size is wrong_type, even when the type is
    // kDword.
    if (value.type != kDword || value.data.size() != 4) {
        return Status::wrong_type;
    }
    // The bytes are little-endian, so 78 56 34 12 gives 0x12345678. The cast on the top byte keeps
    // the shift out of int's sign bit.
    number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
             static_cast<uint32_t>(value.data[3]) << 24;
    return Status::success;
}

std::vector<Value> RegistryKey::values() const {
    return hive()->values(path_);
}

Value RegistryKey::string_value(std::u16string_view name, std::u16string_view text) {
    return Value{std::u16string(name), kString, data_of(text)};
}

Value RegistryKey::dword_value(std::u16string_view name, uint32_t number) {
    // Stored low byte first, matching what query_dword reads back.
    return Value{std::u16string(name),
                 kDword,
                 {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                  static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)}};
}

Status RegistryKey::set_string(std::u16string_view name, std::u16string_view text) {
    return set_value(string_value(name, text));
}

Status RegistryKey::set_dword(std::u16string_view name, uint32_t number) {
    return set_value(dword_value(name, number));
}

Status RegistryKey::write_values(Root root, std::u16string_view path,
                                 const std::vector<Value>& values) {
    if (!RegistryHive::split(path)) {
        return Status::invalid_parameter;
    }
    const auto current = load_hive(root);
    // The comparison is against the merged hive and uses full Value equality, so a name stored in
    // different case counts as a change. An empty values list on an existing key writes nothing.
    const bool unchanged =
        current->has_key(path) && std::all_of(values.begin(), values.end(), [&](const Value& v) {
            return current->value(path, v.name) == v;
        });
    if (unchanged) {
        return Status::success;
    }
    return rewrite_hive(root, [&](RegistryHive& hive) {
        bool stored = hive.create_key(path);
        // After the first failure, stored stays false and short-circuiting skips the remaining
        // set_value calls. The edit then fails, and the file is not written.
        for (const Value& value : values) {
            stored = stored && hive.set_value(path, value);
        }
        return stored ? Status::success : Status::invalid_parameter;
    });
}

Status RegistryKey::set_value(Value value) {
    return modify([&](RegistryHive& hive) {
        return hive.set_value(path_, value) ? Status::success : Status::invalid_parameter;
    });
}

Status RegistryKey::delete_value(std::u16string_view name) {
    return modify([&](RegistryHive& hive) {
        return hive.delete_value(path_, name) ? Status::success : Status::not_found;
    });
}

Status RegistryKey::delete_subkey(std::u16string_view path) {
    const std::u16string full =
        path_.empty() ? std::u16string(path) : path_ + u"\\" + std::u16string(path);
    return modify([&](RegistryHive& hive) {
        // An empty relative path is rejected, because otherwise full would equal path_ and the
        // call would delete this key itself.
        if (!RegistryHive::split(path) || RegistryHive::split(path)->empty()) {
            return Status::invalid_parameter;
        }
        return hive.delete_key(full) ? Status::success : Status::not_found;
    });
}

Status RegistryKey::modify(const std::function<Status(RegistryHive&)>& edit) {
    return rewrite_hive(root_, [&](RegistryHive& hive) {
        // The check runs on the file's own hive under the lock. A key deleted meanwhile, or a
        // machine key present only in the per-user file, gives not_found.
        return hive.has_key(path_) ? edit(hive) : Status::not_found;
    });
}

} // namespace platform::registry
