#include "settings/ProfileTransfer.h"

#include "platform/base/Path.h"
#include "platform/system/FileCopy.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"

#include <memory>

namespace settings {

bool ImportProfileFile(std::u16string_view source, std::u16string_view name) {
    const auto target = ProfileFilePath(name);
    if (!target || platform::files::copy_over_file(platform::path::native(source),
                                                   platform::path::native(*target)) != 0) {
        return false;
    }
    // The copy, not the source, is read, so only the copy records its name.
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    ReadProfile(name, *profile);
    ClampProfileData(*profile, false);
    return WriteProfile(name, *profile);
}

bool ExportProfileFile(std::u16string_view name, std::u16string_view target) {
    const auto file = ProfileFilePath(name);
    return file && platform::path::file_exists(*file) &&
           platform::files::copy_over_file(platform::path::native(*file),
                                           platform::path::native(target)) == 0;
}

} // namespace settings
