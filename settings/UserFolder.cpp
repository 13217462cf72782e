/*
 * Builds every settings path from the roaming application-data folder. ResolveUserFolder creates
 * missing levels on the way, and every other path derives from UserFolder(), so a missing roaming
 * folder makes each result empty or nothing. Profile and macro paths first check names with
 * IsUsableName, then prefer an existing file whose name differs only in case.
 */
#include "settings/UserFolder.h"

#include "platform/base/Path.h"
#include "platform/system/KnownFolders.h"
#include "settings/NameCheck.h"
#include "suite/DeviceRegistry.h"

namespace settings {
namespace {

namespace path = platform::path;

std::u16string Folder(std::u16string_view base, std::u16string_view name) {
    // An empty base gives an empty result, so a missing per-user folder carries down the chain
    // instead of yielding a relative path.
    return base.empty() ? std::u16string() : path::with_separator(path::join(base, name));
}

// A file of the folder, preferring an existing entry whose name differs only in ASCII case.
std::optional<std::u16string> FileIn(std::u16string_view folder, std::u16string_view name) {
    if (folder.empty()) {
        return std::nullopt;
    }
    // Without a case-insensitive match the plainly joined name is returned, even though no such
    // file exists yet, so callers can create it.
    return path::find_no_case(folder, name).value_or(path::join(folder, name));
}

} // namespace

std::u16string ResolveUserFolder(std::u16string_view relative) {
    const std::u16string roaming = platform::folders::roaming_app_data();
    if (roaming.empty()) {
        return {};
    }
    const std::u16string full = path::join(Folder(roaming, suite::kUserFolderName), relative);
    // The result of create_folders is not checked here; PrepareUserFolders checks folder_exists
    // again afterwards.
    if (!path::folder_exists(full)) {
        path::create_folders(full);
    }
    return full;
}

bool PrepareUserFolders() {
    const std::u16string device = path::with_separator(suite::kDeviceKeyName);
    bool ok = true;
    // The empty entry creates the per-user folder itself.
    for (const std::u16string& relative : {std::u16string(), std::u16string(u"Macros/"),
                                           device + u"Profiles/", device + u"Skins/Profile/"}) {
        const std::u16string folder = ResolveUserFolder(relative);
        // Once one folder fails ok stays false, but ResolveUserFolder still runs for every later
        // folder, so all folders that can be created are created.
        ok = ok && !folder.empty() && path::folder_exists(folder);
    }
    return ok;
}

std::u16string UserFolder() {
    return ResolveUserFolder();
}
std::u16string DeviceFolder() {
    return Folder(UserFolder(), suite::kDeviceKeyName);
}
std::u16string ConfigFilePath() {
    const std::u16string device = DeviceFolder();
    return device.empty() ? device : path::join(device, u"config.ini");
}
std::u16string ProfilesFolder() {
    return Folder(DeviceFolder(), u"Profiles");
}
std::u16string ProfilePictureFolder() {
    return Folder(DeviceFolder(), u"Skins/Profile");
}
std::u16string MacrosFolder() {
    return Folder(UserFolder(), u"Macros");
}

std::u16string InstantMacroPath() {
    const std::u16string user = UserFolder();
    return user.empty() ? user : path::join(user, u"InstBtn.macro");
}

std::optional<std::u16string> ProfileFilePath(std::u16string_view name,
                                              std::u16string_view folder) {
    if (!IsUsableName(name)) {
        return std::nullopt;
    }
    // A folder given by the caller is used as is; only an empty one falls back to
    // ProfilesFolder().
    return FileIn(folder.empty() ? ProfilesFolder() : std::u16string(folder),
                  std::u16string(name) + u".ini");
}

std::optional<std::u16string> MacroFilePath(std::u16string_view group, std::u16string_view name) {
    if (!IsUsableName(group) || !IsUsableName(name)) {
        return std::nullopt;
    }
    return FileIn(Folder(MacrosFolder(), group), std::u16string(name) + u".macro");
}

} // namespace settings
