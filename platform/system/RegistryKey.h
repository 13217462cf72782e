#pragma once

#include "platform/system/RegistryHive.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER kept as REGEDIT4 text files (see
// HiveText.h). Every change rewrites its hive file as the profile files are rewritten: whole,
// atomically and under the folder's lock, so concurrent writers lose nothing.
namespace platform::registry {

enum class Root { local_machine, current_user };

// Results, numbered as the registry's error codes.
enum class Status : int32_t {
    success = 0,
    not_found = 2,
    access_denied = 5, // the hive file could not be written
    invalid_parameter = 87,
    more_data = 234,
    no_more_items = 259,
    wrong_type = 1630,
};

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::u16string_view root_name(Root root);
// The hive file of a root: <first $XDG_CONFIG_DIRS folder, default /etc/xdg>/halvra/registry/
// machine.reg and <$XDG_CONFIG_HOME, default ~/.config>/halvra/registry/user.reg. Taken from the
// environment at each call, so tests point them at a temporary folder.
std::u16string hive_file(Root root);
// The machine-level entries of a per-user install, which cannot write the system's file:
// <$XDG_CONFIG_HOME>/halvra/registry/machine.reg. Reading HKEY_LOCAL_MACHINE joins it to the
// system's file, its keys and values taking precedence; writes go to hive_file alone.
std::u16string user_machine_hive_file();

// An open key. Like a registry handle it names the key, not a copy of it: every query reads the
// hive as it is now (from a cache while the file is unchanged), and a key deleted meanwhile
// answers not_found.
class RegistryKey {
public:
    // Opens an existing key; nothing when it is missing or the path is invalid.
    static std::optional<RegistryKey> open(Root root, std::u16string_view path);
    // Opens a key, creating it and the keys above it; nothing when the path is invalid or the
    // hive cannot be written.
    static std::optional<RegistryKey> create(Root root, std::u16string_view path);
    // Creates the key when missing and sets the values, all in one rewrite of the hive; nothing
    // is written when the key already holds them.
    static Status write_values(Root root, std::u16string_view path,
                               const std::vector<Value>& values);
    // Values as set_string and set_dword store them.
    static Value string_value(std::u16string_view name, std::u16string_view text);
    static Value dword_value(std::u16string_view name, uint32_t number);

    // The subkey at index in enumeration order (sorted without regard to case); no_more_items
    // past the last one. A name that needs more than name_size units with its terminating zero
    // gives more_data and an empty name.
    Status enum_subkey(uint32_t index, std::u16string& name, size_t name_size = 260) const;
    // A string value (REG_SZ or REG_EXPAND_SZ) whose data, terminating zero included, fits in
    // data_size bytes; otherwise more_data and empty text. wrong_type for other types.
    Status query_string(std::u16string_view name, std::u16string& text, size_t data_size) const;
    // A DWORD value; wrong_type for other types.
    Status query_dword(std::u16string_view name, uint32_t& number) const;
    Status query_value(std::u16string_view name, Value& value) const;
    std::vector<Value> values() const;

    // Stores the string with its terminating zero.
    Status set_string(std::u16string_view name, std::u16string_view text);
    Status set_dword(std::u16string_view name, uint32_t number);
    Status set_value(Value value);
    Status delete_value(std::u16string_view name);
    // Deletes a key below this one (path relative to it) with everything below that key.
    Status delete_subkey(std::u16string_view path);

    Root root() const { return root_; }
    const std::u16string& path() const { return path_; }

private:
    RegistryKey(Root root, std::u16string path) : root_(root), path_(std::move(path)) {}
    std::shared_ptr<const RegistryHive> hive() const;
    Status modify(const std::function<Status(RegistryHive&)>& edit);

    Root root_;
    std::u16string path_;
};

} // namespace platform::registry
