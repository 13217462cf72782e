#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The running processes, read from /proc.
namespace platform::processes {

struct Entry {
    pid_t pid = 0;
    // File name of the executable, without its folder ("game.exe", "halvra-listen").
    std::u16string exe_name;
};

// Every process whose executable name can be read, in the order of their ids.
std::vector<Entry> list();
// The executable name of one process; nothing when it is gone or unreadable. Taken from
// /proc/<pid>/exe, else the first word of its command line, else its short name.
std::optional<std::u16string> exe_name(pid_t pid);
// True when two program names are the same, ASCII case ignored and a ".exe" ending optional on
// either side ("TrayNotifier.exe" and "TrayNotifier" are the same program).
bool same_program(std::u16string_view a, std::u16string_view b);

} // namespace platform::processes
