#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Private-profile (INI) files as the settings files use them: UTF-16LE with the byte-order mark
// FF FE (files without one, UTF-8 or Windows-1252, are read too and keep their encoding when
// written), CR LF line ends, section and key names compared without regard to ASCII case.
//
// Every write rewrites the file into a temporary file in the same folder, flushes it and renames
// it over the old one while holding an advisory lock, so a file is never half-written and two
// programs writing different keys never lose each other's entries. Reads of a file that has not
// changed since the last read are answered from a cache.
namespace platform::profile {

// Reads a text value; a missing key gives default_value. At most size - 1 characters are
// returned (size 0 returns nothing), as a caller's buffer of that size would hold.
std::u16string read_text(std::u16string_view file, std::u16string_view section,
                         std::u16string_view key, std::u16string_view default_value = u"",
                         size_t size = 4096);

// Reads an integer from the value's leading decimal digits (optional sign); a missing key or an
// empty value gives default_value, which may be negative.
int32_t read_int(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                 int32_t default_value);

// Reads a structure of size bytes stored as two hexadecimal digits per byte (either case) plus
// two digits of the byte sum modulo 256. A value of the wrong length, with a non-hexadecimal
// digit or a wrong sum leaves destination unchanged and returns false.
bool read_struct(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                 void* destination, size_t size);

// Writes a text value: an existing key is replaced in place, a new key is appended to the end of
// its section, a new section to the end of the file; a missing file is created with the BOM.
// Refused (false) when the folder is missing, when a name is empty or when a name or the value
// holds a line break, a key holds '=' or looks like a section header: such an entry could not be
// read back as written. The file is unchanged then, except that a refused value empties an
// existing entry of its key, so that no stale value stays in its place.
bool write_text(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                std::u16string_view value);
// Whether a text value can be written and read back as it stands (it holds no line break).
bool can_hold(std::u16string_view value);
// Writes an integer as decimal text.
bool write_int(std::u16string_view file, std::u16string_view section, std::u16string_view key,
               int32_t value);
// Writes a structure as upper-case hexadecimal followed by its checksum.
bool write_struct(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                  const void* data, size_t size);
bool delete_key(std::u16string_view file, std::u16string_view section, std::u16string_view key);
bool delete_section(std::u16string_view file, std::u16string_view section);

// The names of the sections in file order, and of the keys of one section.
std::vector<std::u16string> section_names(std::u16string_view file);
std::vector<std::u16string> key_names(std::u16string_view file, std::u16string_view section);

// The text form of a structure value, and its parse (false on any damage).
std::u16string encode_struct(const void* data, size_t size);
bool decode_struct(std::u16string_view value, void* destination, size_t size);

class ProfileDocument;

// One version of a file, read once: its reads answer as the functions above would, from that
// version, without looking at the file again. Reading many keys this way costs one check of the
// file instead of one per key.
class Snapshot {
public:
    explicit Snapshot(std::u16string_view file);
    std::u16string read_text(std::u16string_view section, std::u16string_view key,
                             std::u16string_view default_value = u"", size_t size = 4096) const;
    int32_t read_int(std::u16string_view section, std::u16string_view key,
                     int32_t default_value) const;
    bool read_struct(std::u16string_view section, std::u16string_view key, void* destination,
                     size_t size) const;

private:
    std::optional<std::u16string_view> find(std::u16string_view section,
                                            std::u16string_view key) const;

    std::shared_ptr<const ProfileDocument> document_;
};

// Many writes to one file as a single rewrite. commit() leaves exactly the bytes that the same
// writes made one by one would leave.
class Batch {
public:
    explicit Batch(std::u16string_view file);
    void write_text(std::u16string_view section, std::u16string_view key,
                    std::u16string_view value);
    void write_int(std::u16string_view section, std::u16string_view key, int32_t value);
    void write_struct(std::u16string_view section, std::u16string_view key, const void* data,
                      size_t size);
    void delete_key(std::u16string_view section, std::u16string_view key);
    void delete_section(std::u16string_view section);
    // Applies the writes in their order under the file's lock. False when the file could not be
    // written (nothing changes then) or when a write was refused as the single call would refuse
    // it (that write is left out, the others are made).
    bool commit();

    // One queued write or deletion.
    struct Operation {
        std::u16string section;
        std::u16string key;
        std::u16string value;
        enum class Kind { write, delete_key, delete_section } kind;
    };

private:
    std::u16string file_;
    std::vector<Operation> operations_;
};

// Writes (of profile files and registry hives) are flushed to disk before the rename unless
// turned off (benchmarks measure without it).
void set_durable_writes(bool durable);

} // namespace platform::profile
