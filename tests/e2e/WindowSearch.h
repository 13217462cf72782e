#pragma once

// Finding the X11 windows of the programs under test by the titles the suite finds them by, and
// reading what a probe command prints.
#include "X11Probe.h"

#include <array>
#include <cstdio>
#include <string>

// The first line a shell command prints, without its line end ("" when it prints nothing).
inline std::string FirstLine(const std::string& command) {
    std::array<char, 256> buffer{};
    FILE* pipe = ::popen(command.c_str(), "r");
    const bool got = pipe && std::fgets(buffer.data(), buffer.size(), pipe);
    if (pipe) {
        ::pclose(pipe);
    }
    std::string line = got ? buffer.data() : "";
    return line.substr(0, line.find('\n'));
}

// The X11 window whose suite title is exactly title, 0 when there is none.
inline unsigned long FindWindow(const std::string& title) {
    return x11probe::find_titled(title);
}
