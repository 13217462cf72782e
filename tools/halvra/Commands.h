#pragma once

#include "CommandLine.h"

#include <cstdio>

// Runs one request of the halvra tool; answers its exit status (see the manual).
namespace halvra {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoAgent = 3;

int run_request(const Request& request, std::FILE* out, std::FILE* err);

} // namespace halvra
