#include "platform/system/SharedLibrary.h"

#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileIo.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

namespace platform {
namespace {

bool read_at(int fd, void* into, size_t size, uint64_t offset) {
    return ::pread(fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// Why the file cannot be handed to the loader, or "" when it can. The loader maps every
// loadable segment's file range; a range past the file's end (a cut or damaged file) would be
// touched as memory and end the process with a bus error.
std::string layout_fault(const std::string& file) {
    const files::UniqueFd fd = files::open_regular_file(file);
    const auto identity = fd.valid() ? files::identity_of(fd.get()) : std::nullopt;
    if (!identity) {
        return "not a readable regular file";
    }
    const auto size = static_cast<uint64_t>(identity->size);
    Elf64_Ehdr header{};
    if (!read_at(fd.get(), &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return "not a 64-bit ELF file";
    }
    for (uint64_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!read_at(fd.get(), &segment, sizeof segment, header.e_phoff + i * sizeof segment)) {
            return "program headers past the end of the file";
        }
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)) {
            return "a loadable segment past the end of the file (the file is cut short)";
        }
    }
    return {};
}

} // namespace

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
    if (const std::string fault = layout_fault(explicit_path); !fault.empty()) {
        log::warning("library: cannot load " + explicit_path + ": " + fault);
        return nullptr;
    }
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
