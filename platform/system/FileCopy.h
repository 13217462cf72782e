#pragma once

#include <string>

// Copies of whole files that never replace one: for the dialogs that copy the user's files.
namespace platform::files {

// Copies source into a target that does not exist yet, keeping the source's permission bits;
// only regular files are copied. Answers 0 on success or the error number of what failed
// (EEXIST when the target exists); a failed copy leaves no partial target.
int copy_to_new_file(const std::string& source, const std::string& target);

} // namespace platform::files
