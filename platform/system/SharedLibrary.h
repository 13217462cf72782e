#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A shared library loaded by path, with symbols looked up by name. A path naming a ".dll" loads
// the ".so" of the same name in the same folder, so the system's library names keep working.
class SharedLibrary {
public:
    // Nothing when the library cannot be loaded (missing file, wrong format, missing
    // dependency); the reason goes to the log.
    static std::unique_ptr<SharedLibrary> load(std::u16string_view path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of the exported symbol; nullptr when it is absent.
    void* symbol(const char* name) const;
    template <typename Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }
    // Leaves the library mapped for the rest of the process after this object is gone (for
    // libraries whose code may still run, such as threads they started).
    void keep_loaded() { keep_loaded_ = true; }

    // The file actually loaded for a requested path.
    static std::u16string file_for(std::u16string_view path);

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
    bool keep_loaded_ = false;
};

} // namespace platform
