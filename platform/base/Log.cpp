/*
 * Writes developer diagnostics to standard error as "halvra[pid] level: message" lines, dropping
 * those below a threshold read from the HALVRA_LOG environment variable.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace platform::log {
namespace {

Level level_from_environment() {
    const char* value = std::getenv("HALVRA_LOG");
    const std::string text = value ? value : "";
    if (text == "debug") {
        return Level::debug;
    }
    if (text == "info") {
        return Level::info;
    }
    return text == "error" ? Level::error : Level::warning;
}

Level current_level() {
    // The environment is read only on the first call, so later changes to HALVRA_LOG have no
    // effect.
    static const Level level = level_from_environment();
    return level;
}

// Indexed by the Level value, so its order must match the enum's.
constexpr const char* kNames[] = {"debug", "info", "warning", "error"};

} // namespace

void write(Level level, std::string_view message) {
    if (level < current_level()) {
        return;
    }
    std::string line = "halvra[" + std::to_string(::getpid()) + "] " +
                       kNames[static_cast<int>(level)] + ": " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace platform::log
