/*
 * Turns the program's arguments into a Request in two passes. The loop sorts each argument into
 * either an option, which read_option applies to the request at once, or a word. The first word is
 * then looked up in the command table, the remaining words become its operands, and check_operands
 * tests them against that table row. Every failure returns an empty optional and puts its reason
 * in error, and --help short-circuits the table lookup.
 */
#include "CommandLine.h"

#include <array>
#include <charconv>

namespace halvra {
namespace {

// One row of the command table: operands is the exact number of operands the command must get, and
// json says whether --json is accepted with it.
struct CommandEntry {
    const char* name;
    Command command;
    size_t operands;
    bool json = false; // whether the command has a machine-readable output
};

constexpr std::array kCommands = {
    CommandEntry{"help", Command::help, 0},
    CommandEntry{"status", Command::status, 0, true},
    CommandEntry{"mode", Command::mode, 1},
    CommandEntry{"apply", Command::apply, 0},
    CommandEntry{"profiles", Command::profiles, 0, true},
    CommandEntry{"export", Command::export_profile, 2},
    CommandEntry{"import", Command::import_profile, 1},
    CommandEntry{"backup", Command::backup, 1},
    CommandEntry{"restore", Command::restore, 1},
};

// Accepts text only when from_chars consumes all of it as an int: "12" gives 12 and "-5" gives -5,
// which callers then reject by range, while "12s", "+3", " 7" or a value beyond int give nothing.
std::optional<int> small_number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads an option at arguments[i] (moving i past its value); false when it is not one.
bool read_option(const std::vector<std::string>& arguments, size_t& i, Request& request,
                 std::string& error) {
    const std::string& option = arguments[i];
    if (option == "--json") {
        request.json = true;
    } else if (option == "--help" || option == "-h") {
        // --help overrides any command word: the option text stored in operands is the marker that
        // parse_command_line checks after its loop.
        request.command = Command::help;
        request.operands = {option};
    } else if (option == "--timeout" && i + 1 < arguments.size()) {
        // The ++i consumes the value so the caller's loop skips it; a "--timeout" with no
        // following argument falls through to the unknown-option branch instead.
        const auto seconds = small_number(arguments[++i]);
        if (!seconds || *seconds <= 0 || *seconds > 3600) {
            error = "--timeout takes a number of seconds from 1 to 3600";
            return false;
        }
        // At most 3600 s, so the product is at most 3600000 ms and fits in uint32_t; "--timeout
        // 45" gives 45000.
        request.timeout_ms = static_cast<uint32_t>(*seconds) * 1000;
    } else {
        error = "unknown option " + option;
        return false;
    }
    return true;
}

// The checks run in the order --json, operand count, mode range, so "halvra --json mode 9" reports
// the --json error. The typed mode is stored from 0: "mode 2" sets request.mode to 1.
bool check_operands(Request& request, const CommandEntry& entry, std::string& error) {
    if (request.json && !entry.json) {
        error = std::string("\"") + entry.name + "\" has no JSON output (--json is for status " +
                "and profiles)";
        return false;
    }
    if (request.operands.size() != entry.operands) {
        error = std::string("\"") + entry.name + "\" takes " + std::to_string(entry.operands) +
                (entry.operands == 1 ? " operand" : " operands");
        return false;
    }
    if (request.command == Command::mode) {
        const auto mode = small_number(request.operands[0]);
        if (!mode || *mode < 1 || *mode > 3) {
            error = "the mode is 1, 2 or 3";
            return false;
        }
        request.mode = *mode - 1;
    }
    return true;
}

} // namespace

bool talks_to_agent(Command command) {
    return command == Command::status || command == Command::mode || command == Command::apply ||
           command == Command::restore;
}

std::optional<Request> parse_command_line(const std::vector<std::string>& arguments,
                                          std::string& error) {
    Request request;
    std::vector<std::string> words;
    bool options_ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Dashed arguments count as options only before the first word. After it, only those
        // starting with "--" and "-h" still do, so "halvra import -x" makes "-x" an operand while
        // "halvra status --json" still sets json.
        const bool option = argument.size() > 1 && argument[0] == '-' && words.empty();
        if (options_ended) {
            words.push_back(argument);
        } else if (argument == "--") {
            options_ended = true; // what follows are operands, also when they start with '-'
        } else if (option || argument.starts_with("--") || argument == "-h") {
            if (!read_option(arguments, i, request, error)) {
                return std::nullopt;
            }
        } else {
            words.push_back(argument);
        }
    }
    // Operands are non-empty here only if --help set them, and they are cleared so the help
    // request carries none. Arguments with no word at all, such as none or only "--json", leave
    // command at its default, help.
    if (!request.operands.empty() || words.empty()) {
        request.operands.clear();
        return request; // --help, or nothing asked: the manual
    }
    for (const CommandEntry& entry : kCommands) {
        if (words[0] == entry.name) {
            request.command = entry.command;
            request.operands.assign(words.begin() + 1, words.end());
            // The first matching table row wins; the Request goes into the optional only when
            // check_operands passes.
            return check_operands(request, entry, error) ? std::optional(request) : std::nullopt;
        }
    }
    error = "unknown command \"" + words[0] + "\"";
    return std::nullopt;
}

} // namespace halvra
