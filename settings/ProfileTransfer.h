#pragma once

#include <string_view>

// Profiles brought in from and taken out to files the user chooses. The chosen file of an import
// is only read: it may be write-protected or belong to someone else, and it never gains the
// entry that every read of a profile records in its file.
namespace settings {

// Makes the profile file of name in the profiles folder from the profile file at source: every
// record the source holds intact, the defaults for the others (a missing key reads as zero
// assignments), clamped and written whole. False, with nothing written, when the name is not
// usable or the source cannot be read; false when the profile file could not be written.
bool ImportProfileFile(std::u16string_view source, std::u16string_view name);

// Copies the profile file of name to target, replacing target in one step. False when the
// profile has no file or the target could not be written.
bool ExportProfileFile(std::u16string_view name, std::u16string_view target);

} // namespace settings
