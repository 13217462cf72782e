/*
 * Finds the suite's programs by handing the shell's program search two anchor folders: the calling
 * module's folder first, then the keyboard's plug-in folder registered in the machine hive.
 */
#include "settings/SuiteFolders.h"

#include "platform/system/KnownFolders.h"
#include "platform/system/ProgramSearch.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"

namespace settings {

std::u16string RegisteredKeyboardFolder() {
    namespace registry = platform::registry;
    std::u16string folder;
    // When the device key does not open, folder stays empty and the caller gets an empty anchor.
    if (const auto key = registry::RegistryKey::open(registry::Root::local_machine,
                                                     suite::DeviceKeyPath(suite::kDeviceKeyName))) {
        // Reads the Path value with a limit of 520.
        key->query_string(suite::kPluginFolderValue, folder, 520);
    }
    return folder;
}

std::optional<std::u16string> FindSuiteProgram(std::u16string_view name,
                                               std::span<const std::u16string_view> folders) {
    const std::u16string anchors[] = {platform::folders::module_folder(),
                                      RegisteredKeyboardFolder()};
    return platform::shell::find_program(name, anchors, folders);
}

} // namespace settings
