#pragma once

#include <string_view>

// Diagnostics for developers, written to standard error. Users never see these: the system
// reports failures only through its dialogs.
namespace platform::log {

enum class Level { debug, info, warning, error };

// Messages below the level HALVRA_LOG=debug|info|warning|error names at start (warning when
// unset) are dropped.
void write(Level level, std::string_view message);
inline void debug(std::string_view message) {
    write(Level::debug, message);
}
inline void info(std::string_view message) {
    write(Level::info, message);
}
inline void warning(std::string_view message) {
    write(Level::warning, message);
}
inline void error(std::string_view message) {
    write(Level::error, message);
}

} // namespace platform::log
