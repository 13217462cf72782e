/*
 * Holds a hive as a tree of Key nodes whose subkey vectors stay sorted without regard to case, so
 * each step of a lookup is a binary search, while values are searched linearly. Every path goes
 * through split, which validates and separates the names, and is then walked from root_ by child.
 * create_key and merge add missing keys at their sorted place through child_or_new, and set_value
 * and merge overwrite values in place through put_value.
 */
#include "platform/system/RegistryHive.h"

#include "platform/base/Text.h"

#include <algorithm>
#include <utility>

namespace platform::registry {
namespace {

using Key = RegistryHive::Key;

// A hive is a text file: names cannot hold line breaks.
bool has_line_break(std::u16string_view name) {
    return name.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// This is the ordering used by lower_bound. It must match the order the subkey vectors are kept
// in, or binary searches would miss keys.
bool name_before(const Key& key, std::u16string_view name) {
    return compare_no_case(key.name, name) < 0;
}

// A template so that one search serves both const and mutable keys. lower_bound finds the first
// key not ordered before name, and that key is returned only if it actually equals name.
template <class K>
K* child(K& parent, std::u16string_view name) {
    auto it = std::lower_bound(parent.subkeys.begin(), parent.subkeys.end(), name, name_before);
    return it != parent.subkeys.end() && equals_no_case(it->name, name) ? &*it : nullptr;
}

// The subkey of that name, made in its sorted place when missing.
Key& child_or_new(Key& parent, std::u16string_view name) {
    if (Key* found = child(parent, name)) {
        return *found;
    }
    // The second search finds the insertion point that keeps the vector sorted. Inserting may
    // reallocate, so pointers to the parent's other subkeys are no longer valid afterwards.
    auto at = std::lower_bound(parent.subkeys.begin(), parent.subkeys.end(), name, name_before);
    return *parent.subkeys.insert(at, Key{std::u16string(name), {}, {}});
}

template <class V>
auto find_value(V& values, std::u16string_view name) {
    return std::find_if(values.begin(), values.end(),
                        [&](const Value& value) { return equals_no_case(value.name, name); });
}

// A match found without regard to case keeps its stored name and position, so setting "Path" over
// an existing "PATH" changes only its type and data. Values therefore stay in first-set order.
void put_value(std::vector<Value>& values, const Value& value) {
    const auto found = find_value(values, value.name);
    if (found == values.end()) {
        values.push_back(value);
    } else {
        found->type = value.type;
        found->data = value.data;
    }
}

// Values from the other key overwrite or append, and its subkeys are created where missing before
// recursing, so both whole subtrees end up combined.
void merge_key(Key& into, const Key& from) {
    for (const Value& value : from.values) {
        put_value(into.values, value);
    }
    for (const Key& subkey : from.subkeys) {
        merge_key(child_or_new(into, subkey.name), subkey);
    }
}

} // namespace

std::optional<std::vector<std::u16string>> RegistryHive::split(std::u16string_view path,
                                                               PathFault* fault) {
    // Trimming the outer backslashes means "\\Software\\X\\" yields "Software" and "X". A path of
    // "" or "\\" yields no names, which is the root.
    while (path.starts_with(u'\\')) {
        path.remove_prefix(1);
    }
    while (path.ends_with(u'\\')) {
        path.remove_suffix(1);
    }
    std::vector<std::u16string> names;
    while (!path.empty()) {
        // An interior doubled backslash gives an empty name here, so "A\\\\B" fails with
        // empty_name.
        const size_t slash = std::min(path.find(u'\\'), path.size());
        const std::u16string_view name = path.substr(0, slash);
        // The checks run in this order, and a name's length is counted in UTF-16 units against
        // kMaxKeyName.
        const PathFault found = name.empty()                ? PathFault::empty_name
                                : name.size() > kMaxKeyName ? PathFault::long_name
                                : has_line_break(name)      ? PathFault::line_break
                                                            : PathFault::none;
        if (found != PathFault::none) {
            if (fault) {
                *fault = found;
            }
            return std::nullopt;
        }
        names.emplace_back(name);
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return names;
}

const Key* RegistryHive::find(std::u16string_view path) const {
    const auto names = split(path);
    // An invalid path finds nothing, and an empty list of names leaves key at root_.
    const Key* key = names ? &root_ : nullptr;
    for (size_t i = 0; key != nullptr && i < names->size(); ++i) {
        key = child(*key, (*names)[i]);
    }
    return key;
}

Key* RegistryHive::find(std::u16string_view path) {
    // Reuses the const walk. The returned pointer refers into this hive, which was not const to
    // begin with.
    return const_cast<Key*>(std::as_const(*this).find(path));
}

bool RegistryHive::has_key(std::u16string_view path) const {
    return find(path) != nullptr;
}

std::vector<std::u16string> RegistryHive::subkeys(std::u16string_view path) const {
    std::vector<std::u16string> names;
    if (const Key* key = find(path)) {
        for (const Key& subkey : key->subkeys) {
            names.push_back(subkey.name);
        }
    }
    return names;
}

std::optional<Value> RegistryHive::value(std::u16string_view path, std::u16string_view name) const {
    const Key* key = find(path);
    if (key == nullptr) {
        return std::nullopt;
    }
    const auto found = find_value(key->values, name);
    return found == key->values.end() ? std::nullopt : std::optional<Value>(*found);
}

std::vector<Value> RegistryHive::values(std::u16string_view path) const {
    const Key* key = find(path);
    // Returns a copy, so later edits to the hive do not affect it.
    return key ? key->values : std::vector<Value>{};
}

bool RegistryHive::create_key(std::u16string_view path) {
    const auto names = split(path);
    if (!names) {
        return false;
    }
    // A root path creates nothing and still reports true.
    Key* key = &root_;
    for (const std::u16string& name : *names) {
        key = &child_or_new(*key, name);
    }
    return true;
}

bool RegistryHive::set_value(std::u16string_view path, Value value) {
    Key* key = find(path);
    // Value names are checked here because split checks only key names. An empty name is allowed
    // and means the default value.
    if (key == nullptr || value.name.size() > kMaxValueName || has_line_break(value.name)) {
        return false;
    }
    put_value(key->values, value);
    return true;
}

void RegistryHive::merge(const RegistryHive& other) {
    merge_key(root_, other.root_);
}

bool RegistryHive::delete_value(std::u16string_view path, std::u16string_view name) {
    Key* key = find(path);
    if (key == nullptr) {
        return false;
    }
    const auto found = find_value(key->values, name);
    if (found == key->values.end()) {
        return false;
    }
    key->values.erase(found);
    return true;
}

bool RegistryHive::delete_key(std::u16string_view path) {
    const auto names = split(path);
    if (!names || names->empty()) {
        return false;
    }
    std::u16string parent_path;
    // Rebuilds the parent's path from all names but the last, so "A\\B\\C" gives "A\\B\\". split
    // later drops the trailing backslash. A root path was already rejected above, so the root can
    // never be deleted.
    for (size_t i = 0; i + 1 < names->size(); ++i) {
        parent_path += (*names)[i] + u"\\";
    }
    Key* parent = find(parent_path);
    Key* key = parent ? child(*parent, names->back()) : nullptr;
    if (key == nullptr) {
        return false;
    }
    // Subtracting the vector's data pointer from key turns the found pointer into the index that
    // erase needs.
    parent->subkeys.erase(parent->subkeys.begin() + (key - parent->subkeys.data()));
    return true;
}

} // namespace platform::registry
