/*
 * Reads and edits profile files through one shared cache of parsed documents. Reads go through a
 * Snapshot, which takes one cached ProfileDocument and answers every lookup from it. Single
 * writes, deletions and Batch commits all go through modify(): it runs an Edit on the parsed
 * document inside the cache's rewrite and hands back bytes() as the new file content. Each Edit
 * reports an Outcome, and the public call returns true only when the rewrite succeeded and every
 * operation was applied.
 */
#include "platform/system/PrivateProfile.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileCache.h"
#include "platform/system/FileIo.h"
#include "platform/system/ProfileDocument.h"

#include <functional>

namespace platform::profile {
namespace {

// Enough for the settings file and every profile a session touches.
constexpr size_t kCachedFiles = 32;

// A function-local static, so the cache is built on first use with room for kCachedFiles
// documents, and every caller in the process shares it.
files::FileCache& cache() {
    static files::FileCache instance(kCachedFiles);
    return instance;
}

// ProfileDocument::parse is the parser the cache uses for this path. A null result is treated by
// every caller here as a file with no sections.
std::shared_ptr<const ProfileDocument> load(const std::string& native_path) {
    return cache().load_as<ProfileDocument>(native_path, ProfileDocument::parse);
}

std::shared_ptr<const ProfileDocument> load(std::u16string_view file) {
    return load(path::native(file));
}

// What an edit did: whether every operation could be applied, and whether anything changed.
struct Outcome {
    // Cleared when any operation was refused. A Batch keeps applying the later operations after
    // that.
    bool applied = true;
    // Set when the document differs from what was read. modify() passes it on to the cache as the
    // answer to whether the file is rewritten.
    bool changed = false;
};
using Edit = std::function<Outcome(ProfileDocument&)>;

// A value the file cannot hold never leaves an older value of its key in place (a stale linked
// program would stay linked): the entry is emptied and the write still fails.
Outcome clear_unstorable(ProfileDocument& document, std::u16string_view section,
                         std::u16string_view key) {
    // applied is always false here, so the public write reports failure even when the old entry
    // was emptied. For example, with an old value "a.exe" and a new value holding a line break,
    // the entry becomes "key=" and the result is {false, true}.
    const auto old = document.find(section, key);
    // An absent or already empty entry needs no edit, so nothing is marked changed and the file is
    // not touched.
    const bool cleared = old && !old->empty() && document.write(section, key, u"");
    return {false, cleared};
}

Outcome apply_write(ProfileDocument& document, std::u16string_view section, std::u16string_view key,
                    std::u16string_view value) {
    // A key that already holds the value needs no rewrite of the file.
    if (document.find(section, key) == value) {
        return {true, false};
    }
    // This is checked here, before write(), because write() would refuse such a value without
    // touching the old entry.
    if (!ProfileDocument::writable(section, key, value)) {
        return clear_unstorable(document, section, key);
    }
    const bool written = document.write(section, key, value);
    return {written, written};
}

// Read-modify-write under the folder's lock; the file is rewritten only when the edit changed
// something.
bool modify(std::u16string_view file, const Edit& edit) {
    // Declared outside the lambda and captured by reference, so the edit's result is still there
    // after rewrite_as returns.
    Outcome outcome;
    const bool written = cache().rewrite_as<ProfileDocument>(
        path::native(file), ProfileDocument::parse,
        [&](ProfileDocument& document) {
            outcome = edit(document);
            return outcome.changed;
        },
        &ProfileDocument::bytes);
    // A refused operation makes the call false even if the rewrite that stored the other
    // operations succeeded.
    return written && outcome.applied;
}

Outcome apply(ProfileDocument& document, const Batch::Operation& operation) {
    switch (operation.kind) {
    case Batch::Operation::Kind::write:
        return apply_write(document, operation.section, operation.key, operation.value);
    case Batch::Operation::Kind::delete_key:
        return {true, document.delete_key(operation.section, operation.key)};
    case Batch::Operation::Kind::delete_section:
        return {true, document.delete_section(operation.section)};
    }
    // Reached only for a kind value outside the enumerators: nothing is applied and nothing
    // changes.
    return {false, false};
}

} // namespace

std::u16string read_text(std::u16string_view file, std::u16string_view section,
                         std::u16string_view key, std::u16string_view default_value, size_t size) {
    // Each free read builds a one-off Snapshot, so every call consults the cache separately.
    return Snapshot(file).read_text(section, key, default_value, size);
}

int32_t read_int(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                 int32_t default_value) {
    return Snapshot(file).read_int(section, key, default_value);
}

bool read_struct(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                 void* destination, size_t size) {
    return Snapshot(file).read_struct(section, key, destination, size);
}

Snapshot::Snapshot(std::u16string_view file) : document_(load(file)) {}

std::optional<std::u16string_view> Snapshot::find(std::u16string_view section,
                                                  std::u16string_view key) const {
    // A file that could not be loaded reads as if every key were missing.
    return document_ ? document_->find(section, key) : std::nullopt;
}

std::u16string Snapshot::read_text(std::u16string_view section, std::u16string_view key,
                                   std::u16string_view default_value, size_t size) const {
    // Without this check, size - 1 would wrap around to the largest size_t.
    if (size == 0) {
        return u"";
    }
    // The default value is cut to size like a found value. For example, size 4 with "abcdef" gives
    // "abc".
    const std::u16string_view text = find(section, key).value_or(default_value);
    return std::u16string(text.substr(0, size - 1));
}

int32_t Snapshot::read_int(std::u16string_view section, std::u16string_view key,
                           int32_t default_value) const {
    const auto value = find(section, key);
    // A key with no value, or with an empty value, gives the default instead of a parsed number.
    return value && !value->empty() ? leading_int(*value) : default_value;
}

bool Snapshot::read_struct(std::u16string_view section, std::u16string_view key, void* destination,
                           size_t size) const {
    const auto value = find(section, key);
    // A missing key fails before decode_struct runs, so destination is left untouched.
    return value && decode_struct(*value, destination, size);
}

bool write_text(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                std::u16string_view value) {
    return modify(file, [&](ProfileDocument& document) {
        return apply_write(document, section, key, value);
    });
}

bool can_hold(std::u16string_view value) {
    // "GROUP" and "Key" pass every name rule in writable(), so the line-break test on value alone
    // decides the answer.
    return ProfileDocument::writable(u"GROUP", u"Key", value);
}

bool write_int(std::u16string_view file, std::u16string_view section, std::u16string_view key,
               int32_t value) {
    // The value is written as decimal text. For example, -42 becomes u"-42".
    return write_text(file, section, key, utf8_to_utf16(std::to_string(value)));
}

bool write_struct(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                  const void* data, size_t size) {
    return write_text(file, section, key, encode_struct(data, size));
}

bool delete_key(std::u16string_view file, std::u16string_view section, std::u16string_view key) {
    return modify(file, [&](ProfileDocument& document) {
        // applied is always true, so the result depends only on the rewrite.
        return Outcome{true, document.delete_key(section, key)};
    });
}

bool delete_section(std::u16string_view file, std::u16string_view section) {
    return modify(file, [&](ProfileDocument& document) {
        return Outcome{true, document.delete_section(section)};
    });
}

std::vector<std::u16string> section_names(std::u16string_view file) {
    // A missing or unreadable file gives an empty list, not a failure.
    const auto document = load(file);
    return document ? document->section_names() : std::vector<std::u16string>{};
}

std::vector<std::u16string> key_names(std::u16string_view file, std::u16string_view section) {
    const auto document = load(file);
    return document ? document->key_names(section) : std::vector<std::u16string>{};
}

Batch::Batch(std::u16string_view file) : file_(file) {}

void Batch::write_text(std::u16string_view section, std::u16string_view key,
                       std::u16string_view value) {
    // The section, key and value are copied, because the views passed in may not live until
    // commit().
    operations_.push_back({std::u16string(section), std::u16string(key), std::u16string(value),
                           Operation::Kind::write});
}

void Batch::write_int(std::u16string_view section, std::u16string_view key, int32_t value) {
    write_text(section, key, utf8_to_utf16(std::to_string(value)));
}

void Batch::write_struct(std::u16string_view section, std::u16string_view key, const void* data,
                         size_t size) {
    write_text(section, key, encode_struct(data, size));
}

void Batch::delete_key(std::u16string_view section, std::u16string_view key) {
    operations_.push_back(
        {std::u16string(section), std::u16string(key), u"", Operation::Kind::delete_key});
}

void Batch::delete_section(std::u16string_view section) {
    // The key and value stay empty. apply() reads only the section for this kind.
    operations_.push_back({std::u16string(section), u"", u"", Operation::Kind::delete_section});
}

bool Batch::commit() {
    // Every queued operation edits the same parsed document in queue order, so the file is
    // rewritten at most once. The queue is not cleared, so a second commit() applies the same
    // operations again.
    return modify(file_, [this](ProfileDocument& document) {
        Outcome total;
        for (const Operation& operation : operations_) {
            const Outcome one = apply(document, operation);
            // One refused operation makes the whole commit false, but the operations after it are
            // still applied.
            total.applied = total.applied && one.applied;
            total.changed = total.changed || one.changed;
        }
        return total;
    });
}

void set_durable_writes(bool durable) {
    // This forwards to the file layer's setting, so it covers every file written through that
    // layer, not only profile files.
    files::set_durable_writes(durable);
}

} // namespace platform::profile
