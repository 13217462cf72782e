#pragma once

#include <string>

// Copies of whole files, for the dialogs and tools that copy, import and export the user's files.
// Both answer 0 on success or the error number of what failed; neither leaves a partial target.
namespace platform::files {

// Copies source into a target that does not exist yet (EEXIST when it does), keeping the source's
// permission bits. Only regular files are copied.
int copy_to_new_file(const std::string& source, const std::string& target);
// Copies source over target: the target is replaced in one rename, or left as it was.
int copy_over_file(const std::string& source, const std::string& target);

} // namespace platform::files
