#include "platform/system/SharedLibrary.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"

#include <dlfcn.h>

namespace platform {

std::u16string SharedLibrary::file_for(std::u16string_view path) {
    if (equals_no_case(path::extension_of(path), u".dll")) {
        return path::replace_extension(path, u".so");
    }
    return std::u16string(path);
}

std::unique_ptr<SharedLibrary> SharedLibrary::load(std::u16string_view path) {
    const std::string file = path::native(file_for(path));
    // A bare name would make dlopen search the system folders; the system always means a file.
    const std::string explicit_path = file.find('/') == std::string::npos ? "./" + file : file;
    void* handle = dlopen(explicit_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        log::warning(std::string("library: cannot load ") + explicit_path + ": " +
                     (reason ? reason : "unknown reason"));
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
    if (!keep_loaded_) {
        dlclose(handle_);
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace platform
