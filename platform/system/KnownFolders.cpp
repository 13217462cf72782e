/*
 * Finds user and system folders from XDG environment variables and user-dirs.dirs, with fixed
 * fallbacks. Each folder is turned into a platform path that ends in a separator. home falls back
 * from $HOME to the password database, and the config and desktop lookups build on it. runtime
 * creates and checks a private folder when $XDG_RUNTIME_DIR cannot be used. The module folders
 * resolve the executable or a shared library through realpath.
 */
#include "platform/system/KnownFolders.h"

#include "platform/base/Path.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::folders {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string home() {
    std::string folder = environment("HOME");
    if (folder.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir) {
            folder = user->pw_dir;
        }
    }
    return folder;
}

std::string config_home() {
    const std::string configured = environment("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (configured.starts_with('/')) {
        return configured;
    }
    const std::string user_home = home();
    // With no home there is no config folder: the result is empty rather than "/.config".
    return user_home.empty() ? std::string() : user_home + "/.config";
}

bool is_folder(const std::string& folder) {
    return !folder.empty() && path::folder_exists(path::from_native(folder));
}

std::u16string as_folder(const std::string& folder) {
    return path::with_separator(path::from_native(folder));
}

// The XDG_DESKTOP_DIR line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop" or an absolute
// path in quotes.
std::string configured_desktop(const std::string& user_home) {
    // A missing file leaves the stream failed, so the loop ends at once and the result is empty.
    std::ifstream file(config_home() + "/user-dirs.dirs");
    const std::string prefix = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string value = line.substr(start + prefix.size());
        // Text after the closing quote is dropped; a line with no closing quote keeps the rest of
        // the line.
        value = value.substr(0, value.find('"'));
        if (value.starts_with("$HOME")) {
            // With home /home/u, "$HOME/Desktop" gives /home/u/Desktop.
            value = user_home + value.substr(5);
        }
        // Only the first XDG_DESKTOP_DIR line counts, and a relative result is treated as none.
        return value.starts_with('/') ? value : std::string();
    }
    return {};
}

std::u16string folder_of_file(const std::string& file) {
    // realpath resolves links, so the folder is that of the real file, not of a link to it.
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (resolved == nullptr) {
        return u"";
    }
    std::u16string folder = path::folder_of(path::from_native(resolved));
    std::free(resolved);
    return folder;
}

} // namespace

std::u16string roaming_app_data() {
    const std::string folder = config_home();
    if (folder.empty() || !path::create_folders(path::from_native(folder))) {
        return u"";
    }
    return as_folder(folder);
}

std::u16string system_config() {
    const std::string folders = environment("XDG_CONFIG_DIRS");
    // Only the first entry counts; an empty or relative one falls back to /etc/xdg.
    const std::string first = folders.substr(0, folders.find(':'));
    return as_folder(first.starts_with('/') ? first : "/etc/xdg");
}

std::u16string desktop() {
    const std::string user_home = home();
    const std::string configured = configured_desktop(user_home);
    // is_folder rejects an empty path, so a desktop that is not configured, or one that is
    // missing, falls through to ~/Desktop.
    if (is_folder(configured)) {
        return as_folder(configured);
    }
    if (is_folder(user_home + "/Desktop")) {
        return as_folder(user_home + "/Desktop");
    }
    return user_home.empty() ? u"" : as_folder(user_home);
}

// The fallback below /tmp is used only when it is a real folder of ours: anyone may create names
// there, and locks and sockets must not live in a folder another user controls.
std::u16string runtime() {
    const std::string configured = environment("XDG_RUNTIME_DIR");
    if (configured.starts_with('/') && is_folder(configured)) {
        return as_folder(configured);
    }
    const std::string folder = "/tmp/halvra-" + std::to_string(::getuid());
    struct stat info {};
    // A failed mkdir is not checked here; the lstat below decides.
    if (::lstat(folder.c_str(), &info) != 0) {
        ::mkdir(folder.c_str(), 0700);
    }
    // lstat does not follow links, so a link planted at the name fails S_ISDIR, and a folder owned
    // by another user fails the uid test. A folder that passes is then narrowed to 0700.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid()) {
        return u"";
    }
    ::chmod(folder.c_str(), 0700);
    return as_folder(folder);
}

std::u16string module_folder() {
    return folder_of_file("/proc/self/exe");
}

std::u16string module_folder_of(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr ||
        std::string(info.dli_fname).find('/') == std::string::npos) {
        return module_folder();
    }
    const std::u16string folder = folder_of_file(info.dli_fname);
    return folder.empty() ? module_folder() : folder;
}

} // namespace platform::folders
