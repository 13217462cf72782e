/*
 * Lists the running processes by reading /proc and finds each one's executable name. The name
 * comes from the exe link first, then the first command-line argument, then the short name in
 * comm. The last path component of whichever source answers becomes the name. same_program
 * compares two such names ignoring ASCII case and an optional ".exe".
 */
#include "platform/system/Processes.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platform::processes {
namespace {

std::string read_file(const std::string& path) {
    // A file that cannot be opened yields an empty string, because the iterator range is empty.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::optional<std::string> from_exe_link(pid_t pid) {
    char target[4096];
    // readlink does not add a terminating NUL, so the returned length sets the string's size.
    const ssize_t length =
        readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target);
    // This fails, for example, for processes the caller may not inspect, or ones that have already
    // exited. The caller then falls back to the command line.
    if (length <= 0) {
        return std::nullopt;
    }
    std::string path(target, static_cast<size_t>(length));
    // A program replaced or removed on disk while running reads "... (deleted)".
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) {
        path.resize(path.size() - kDeleted.size());
    }
    return path;
}

std::optional<std::string> from_command_line(pid_t pid) {
    std::string line = read_file("/proc/" + std::to_string(pid) + "/cmdline");
    // cmdline holds the arguments separated by NULs. Cutting at the first NUL keeps only the
    // program path, or the whole text if there is no NUL.
    line = line.substr(0, line.find('\0'));
    // An empty cmdline makes the function fall back to comm.
    if (!line.empty()) {
        return line;
    }
    std::string comm = read_file("/proc/" + std::to_string(pid) + "/comm");
    while (!comm.empty() && comm.back() == '\n') {
        comm.pop_back();
    }
    return comm.empty() ? std::nullopt : std::optional<std::string>(comm);
}

std::u16string_view without_exe(std::u16string_view name) {
    // 4 is the length of ".exe", the part removed, with case ignored.
    return ends_with_no_case(name, u".exe") ? name.substr(0, name.size() - 4) : name;
}

} // namespace

std::optional<std::u16string> exe_name(pid_t pid) {
    auto path = from_exe_link(pid);
    if (!path) {
        path = from_command_line(pid);
    }
    if (!path) {
        return std::nullopt;
    }
    return path::name_of(path::from_native(*path));
}

std::vector<Entry> list() {
    std::vector<Entry> entries;
    DIR* folder = opendir("/proc");
    if (!folder) {
        return entries;
    }
    while (const dirent* item = readdir(folder)) {
        const std::string_view name = item->d_name;
        pid_t pid = 0;
        // Entries such as "self" or "." fail the parse and are skipped. A partly numeric name is
        // skipped by the end check.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (error != std::errc{} || end != name.data() + name.size()) {
            continue;
        }
        // A process that exits between readdir and the lookup yields no name and is simply left
        // out.
        if (auto exe = exe_name(pid)) {
            entries.push_back(Entry{pid, std::move(*exe)});
        }
    }
    closedir(folder);
    // readdir returns entries in no guaranteed order, so the list is sorted by id.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.pid < b.pid; });
    return entries;
}

bool same_program(std::u16string_view a, std::u16string_view b) {
    // An empty first name never matches, not even another empty name.
    return !a.empty() && equals_no_case(without_exe(a), without_exe(b));
}

} // namespace platform::processes
