#pragma once

// Finding the X11 windows of the programs under test by their titles, through xdotool.
#include <array>
#include <cstdio>
#include <string>

// The first output line of a shell command; "" when none.
inline std::string FirstLine(const std::string& command) {
    std::string line;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        if (std::fgets(buffer.data(), buffer.size(), pipe)) {
            line = buffer.data();
        }
        ::pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// The X11 window whose title is exactly title, 0 when there is none.
inline unsigned long FindWindow(const std::string& title) {
    const std::string id = FirstLine("xdotool search --name '^" + title + "$' 2>/dev/null");
    return id.empty() ? 0 : std::stoul(id);
}
