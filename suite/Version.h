#pragma once

#include "suite/SuiteVersion.h"

#include <cstdio>
#include <cstring>
#include <string>

// The suite's version, which every program prints when asked with "--version".
namespace suite {

inline constexpr const char* kSuiteVersion = HALVRA_SUITE_VERSION;

// "<program> (Halvra keyboard suite) <version>"
inline std::string VersionLine(const char* program) {
    return std::string(program) + " (Halvra keyboard suite) " + kSuiteVersion;
}

// Prints the version line to standard output when the program's first argument is "--version";
// true then, and the program ends with status 0.
inline bool PrintVersionIfAsked(int argc, char** argv, const char* program) {
    if (argc < 2 || std::strcmp(argv[1], "--version") != 0) {
        return false;
    }
    std::printf("%s\n", VersionLine(program).c_str());
    return true;
}

} // namespace suite
