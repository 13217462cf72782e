#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// Value types, numbered as the registry numbers them.
enum ValueType : uint32_t {
    kNone = 0,
    kString = 1,
    kExpandString = 2,
    kBinary = 3,
    kDword = 4,
    kMultiString = 7,
};

struct Value {
    std::u16string name; // empty for the key's default value
    uint32_t type = kNone;
    std::vector<uint8_t> data; // as the registry stores it: strings are UTF-16LE with their zero
    bool operator==(const Value&) const = default;
};

// The longest key name and value name the registry accepts.
inline constexpr size_t kMaxKeyName = 255;
inline constexpr size_t kMaxValueName = 16383;

// The keys of one hive (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER) as a tree. Key paths are names
// separated by backslashes, relative to the hive's root ("" is the root); names are compared
// without regard to ASCII case. Subkeys are kept in the order the registry enumerates them
// (sorted without regard to case), values in the order they were first set.
class RegistryHive {
public:
    // An empty hive; the file text of a hive is read and printed by HiveText.h.
    RegistryHive() = default;

    bool has_key(std::u16string_view path) const;
    // The subkey names of a key, empty when the key is missing.
    std::vector<std::u16string> subkeys(std::u16string_view path) const;
    std::optional<Value> value(std::u16string_view path, std::u16string_view name) const;
    std::vector<Value> values(std::u16string_view path) const;

    // Creates the key and every missing key above it; false when a name is empty, too long or
    // holds a line break.
    bool create_key(std::u16string_view path);
    // Sets a value of an existing key (false when the key is missing, or the name too long or
    // holding a line break).
    bool set_value(std::u16string_view path, Value value);
    // Remove a value, or a key with everything below it (never the root). False when missing.
    bool delete_value(std::u16string_view path, std::u16string_view name);
    bool delete_key(std::u16string_view path);
    // Adds the keys and values of another hive; a value both hold takes the other's data.
    void merge(const RegistryHive& other);

    // Why a path names no key a hive can hold.
    enum class PathFault { none, empty_name, long_name, line_break };
    // Splits a path into its names; nothing when a name between backslashes is empty, too long
    // or holds a line break (fault then says which). Backslashes at either end are ignored.
    static std::optional<std::vector<std::u16string>> split(std::u16string_view path,
                                                            PathFault* fault = nullptr);

    // A key and everything below it, visited in enumeration order (for printing).
    struct Key {
        std::u16string name;
        std::vector<Value> values;
        std::vector<Key> subkeys; // sorted without regard to case
    };
    const Key& root() const { return root_; }

private:
    const Key* find(std::u16string_view path) const;
    Key* find(std::u16string_view path);

    Key root_;
};

} // namespace platform::registry
