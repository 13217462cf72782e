#pragma once

#include "platform/base/Path.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <string_view>

// Writes the bytes to a file of the folder and returns its path.
inline std::u16string write_test_file(const TempFolder& folder, const std::string& name,
                                      std::string_view bytes) {
    put_file(folder.folder() + name, std::string(bytes));
    return platform::path::from_native(folder.folder() + name);
}
