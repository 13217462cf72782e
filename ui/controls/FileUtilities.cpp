#include "ui/controls/FileUtilities.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/Shell.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool CopyContent(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!WriteAll(to, buffer, got)) {
            return false;
        }
    }
}

// Copies into a new file only. Answers 0 on success, else the error number (EEXIST when the
// target is there already).
int CopyToNewFile(const std::string& source, const std::string& target) {
    Fd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from.valid()) {
        return errno;
    }
    struct stat info {};
    if (::fstat(from.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return EISDIR;
    }
    Fd to(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777));
    if (!to.valid()) {
        return errno;
    }
    if (!CopyContent(from.get(), to.get())) {
        const int error = errno != 0 ? errno : EIO;
        ::unlink(target.c_str());
        return error;
    }
    return 0;
}

std::u16string NumberedName(std::u16string_view target, int number) {
    const std::u16string name = platform::path::name_of(target);
    return platform::path::folder_of(target) +
           platform::format(u"%s(%d)", platform::path::stem_of(name), number) +
           platform::path::extension_of(name);
}

std::u16string CopyErrorText(int error, const fs::path& source, const fs::path& target) {
    return platform::format(u"error:%d\nfile:%s \n%s", error,
                            platform::path::from_native(source.string()),
                            platform::path::from_native(target.string()));
}

void CopyEntry(const fs::directory_entry& entry, const fs::path& target,
               std::vector<std::u16string>& errors) {
    std::error_code error;
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
        fs::create_directories(target, error);
    } else {
        fs::copy(entry.path(), target,
                 fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, error);
    }
    if (error) {
        errors.push_back(CopyErrorText(error.value(), entry.path(), target));
    }
}

} // namespace

bool OpenWithHtmlViewer(std::u16string_view target) {
    return platform::shell::open_document(target);
}

std::u16string CopyFileUnique(std::u16string_view source, std::u16string_view target) {
    const std::string from = platform::path::native(source);
    std::u16string candidate(target);
    for (int number = 1;; ++number) {
        const int error = CopyToNewFile(from, platform::path::native(candidate));
        if (error == 0) {
            return candidate;
        }
        if (error != EEXIST || number > kMaxUniqueCopyNumber) {
            return {};
        }
        candidate = NumberedName(target, number);
    }
}

std::vector<std::u16string> CopyFolder(std::u16string_view source, std::u16string_view target) {
    const fs::path from = platform::path::native(source);
    const fs::path to = platform::path::native(target);
    std::vector<std::u16string> errors;
    std::error_code error;
    fs::create_directories(to, error);
    fs::recursive_directory_iterator walk(from, error);
    if (error) {
        errors.push_back(CopyErrorText(error.value(), from, to));
        return errors;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        CopyEntry(*walk, to / fs::relative(walk->path(), from), errors);
    }
    for (const auto& text : errors) {
        platform::log::warning(platform::utf16_to_utf8(text));
    }
    return errors;
}

bool DeleteFolder(std::u16string_view folder) {
    const fs::path root = platform::path::native(folder);
    std::error_code error;
    if (fs::is_symlink(root, error) || !fs::is_directory(root, error)) {
        return !fs::exists(fs::symlink_status(root, error));
    }
    // Entries of a write-protected folder cannot be removed, so every folder is opened up first.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::recursive_directory_iterator walk(root, error), end; walk != end;
         walk.increment(error)) {
        if (walk->is_directory(error) && !walk->is_symlink(error)) {
            fs::permissions(walk->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(root, error);
    return !fs::exists(fs::symlink_status(root, error));
}

bool EnsureFolder(std::u16string_view path) {
    return platform::path::folder_exists(path) || platform::path::create_folders(path);
}
