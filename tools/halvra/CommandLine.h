#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the halvra tool: options anywhere, then the command and its operands.
namespace halvra {

enum class Command {
    help,
    status,
    mode,
    apply,
    profiles,
    export_profile,
    import_profile,
    backup,
    restore
};

struct Request {
    Command command = Command::help;
    std::vector<std::string> operands;
    bool json = false;
    uint32_t timeout_ms = 30000;
    int mode = 0; // the "mode" command's mode, 0 … 2 (typed as 1 … 3)
};

// Whether the command looks for the agent (status, mode, apply, restore).
bool talks_to_agent(Command command);

// The request, or nothing with the reason in error (unknown command or option, a wrong number
// of operands, a mode outside 1 … 3, a time-out that is not a positive number of seconds,
// --json for a command without JSON output). "--" ends the options: every later argument is an
// operand, so that "halvra import -- -file.ini" names a file.
std::optional<Request> parse_command_line(const std::vector<std::string>& arguments,
                                          std::string& error);

} // namespace halvra
