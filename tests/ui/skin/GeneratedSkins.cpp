/*
 * Builds, once per test process, a temporary copy of the staged hub and plug-in skin folders and
 * the loaded modules that tests share through get(). The constructor copies both folders and
 * throws if either copy fails. It then loads the four description files and fills each module's
 * strings and skin from its own folder. Every module points at documents and paths owned by this
 * same object.
 */
#include "GeneratedSkins.h"

#include "platform/base/Path.h"
#include "ui/xml/DescriptionFile.h"

#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Only called for regular files; a shared-library suffix or an owner execute bit marks a program.
bool IsProgram(const fs::directory_entry& entry) {
    const auto permissions = entry.status().permissions();
    return entry.path().extension() == ".so" ||
           (permissions & fs::perms::owner_exec) != fs::perms::none;
}

// Copies the description files and pictures of a staged program folder (not its programs and
// libraries), so that a test may change its copy. Generating them again in every test process took
// most of the sanitizer run's time.
bool CopyStagedSkins(const fs::path& from, const fs::path& to) {
    // One error code serves every step: the first failure ends the loop and makes the result
    // false, and a missing source folder already fails at the iterator.
    std::error_code error;
    fs::create_directories(to, error);
    for (auto it = fs::recursive_directory_iterator(from, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            fs::create_directories(target, error);
        } else if (it->is_regular_file() && !IsProgram(*it)) {
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
        }
    }
    return !error && fs::exists(to);
}

} // namespace

GeneratedSkins& GeneratedSkins::get() {
    // Function-local static, built on the first call; if the constructor throws, the next call
    // tries again.
    static GeneratedSkins skins;
    return skins;
}

// folder is declared before hub and plugin, so it already exists when its path is read here; both
// paths end in a slash.
GeneratedSkins::GeneratedSkins()
    : hub(folder.folder16() + u"DeviceHub/"), plugin(folder.folder16() + u"BoardSetting/") {
    if (!CopyStagedSkins(HALVRA_STAGE_HUB, platform::path::native(hub)) ||
        !CopyStagedSkins(HALVRA_STAGE_PLUGIN, platform::path::native(plugin))) {
        throw std::runtime_error("the staged skins could not be copied");
    }
    LoadDescriptionFile(hub_skins, hub, u"FrameSkins.xml");
    LoadDescriptionFile(hub_buttons, hub, u"FrameButtons.xml");
    LoadDescriptionFile(plugin_skins, plugin, u"Skins.xml");
    LoadDescriptionFile(plugin_buttons, plugin, u"Buttons.xml");
    plugin_module.strings.Load(plugin);
    plugin_module.skin = {
        u"Meiryo UI",
        plugin,
        &plugin_buttons,
        {&plugin_skins, platform::path::join(plugin, u"Skins/Warn"), &plugin_buttons}};
    hub_module.strings.Load(hub);
    hub_module.skin = {u"",
                       hub,
                       &hub_buttons,
                       {&hub_skins, platform::path::join(hub, u"FrameSkins/Warn"), &hub_buttons}};
}
