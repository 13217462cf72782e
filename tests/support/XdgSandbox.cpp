/*
 * Creates the config, etc and run folders under the temporary root, then points the three XDG
 * variables at them.
 */
#include "tests/support/XdgSandbox.h"

XdgSandbox::XdgSandbox() {
    for (const std::filesystem::path& folder : {config_home(), config_dirs(), runtime_dir()}) {
        std::filesystem::create_directories(folder);
    }
    environment_.set("XDG_CONFIG_HOME", config_home().string());
    environment_.set("XDG_CONFIG_DIRS", config_dirs().string());
    environment_.set("XDG_RUNTIME_DIR", runtime_dir().string());
}
