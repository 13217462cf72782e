/*
 * Turns one text line into an action on the virtual keyboard or its endpoint and returns a
 * one-line reply. The constructor fills actions_, a map from command word to handler.
 * add_byte_commands wraps each keyboard call that takes one byte in a parser that checks the
 * argument count and range. add_plain_commands adds the rest, which read their own arguments or
 * none. run splits the line on whitespace, looks up the first word and hands the whole word list
 * to the handler; quit only sets the flag that quit_requested reports, and stopping is left to the
 * caller.
 */
#include "tools/virtualboard/BoardCommands.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace virtualboard {
namespace {

// Splits on any run of whitespace, so leading, trailing or repeated spaces and tabs never produce
// empty words.
std::vector<std::string> words_of(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// A byte given in decimal, or in hexadecimal with "0x".
std::optional<uint8_t> byte_of(const std::string& word) {
    const bool hex = word.starts_with("0x") || word.starts_with("0X");
    const char* first = word.data() + (hex ? 2 : 0);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, word.data() + word.size(), value, hex ? 16 : 10);
    // Fails on a parse error, on leftover characters, on an empty number or on a value above 255.
    // For example "0x1F" parses "1F" in base 16 to 31, "0x" alone leaves first equal to end, "12a"
    // stops before the end, and "256" is out of range.
    if (error != std::errc() || end != word.data() + word.size() || first == end || value > 255) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

// Each line is put between quotes as it stands and the lines are joined with commas, e.g.
// {"command 07 03"} gives ["command 07 03"] and an empty log gives [].
std::string log_json(const std::vector<std::string>& lines) {
    std::string json = "[";
    for (size_t i = 0; i < lines.size(); ++i) {
        json += (i ? ",\"" : "\"") + lines[i] + "\"";
    }
    return json + "]";
}

// Byte commands turn a false result from the keyboard into this range error; the keyboard's
// setters return false when their argument is outside what they accept.
std::string done(bool ok) {
    return ok ? "ok" : "error: value out of range";
}

} // namespace

BoardCommands::BoardCommands(VirtualKeyboard& keyboard, BoardEndpoint& endpoint)
    : keyboard_(keyboard), endpoint_(endpoint) {
    add_byte_commands();
    add_plain_commands();
}

const char* BoardCommands::help() {
    return "commands: press P | release P | tap P (matrix position 0-159) | mode-key M (0-2) | "
           "brightness L (0-4) | brightness-report | polling V (1,2,4,8) | rollover nkey|6key | "
           "record-start P | record-end | record-abandon [0xF3|0xF4] | event CODE | status X "
           "(0-1) | plug | unplug | hosts | dump | log | clear-log | reset | help | quit "
           "(numbers in decimal or 0x hexadecimal)";
}

// Commands whose one argument is a byte.
void BoardCommands::add_byte_commands() {
    // "tap" releases only when the press succeeded, because && skips the release. keyboard_event
    // returns nothing, so "event" uses the comma operator to report true for any byte.
    const std::map<std::string, std::function<bool(uint8_t)>> with_byte = {
        {"press", [this](uint8_t p) { return keyboard_.press(p); }},
        {"release", [this](uint8_t p) { return keyboard_.release(p); }},
        {"tap", [this](uint8_t p) { return keyboard_.press(p) && keyboard_.release(p); }},
        {"mode-key", [this](uint8_t m) { return keyboard_.mode_key(m); }},
        {"brightness", [this](uint8_t l) { return keyboard_.set_brightness(l); }},
        {"polling", [this](uint8_t v) { return keyboard_.set_polling(v); }},
        {"record-start", [this](uint8_t p) { return keyboard_.record_start(p); }},
        {"event", [this](uint8_t c) { return keyboard_.keyboard_event(c), true; }},
        {"status", [this](uint8_t x) { return keyboard_.status(x); }},
    };
    for (const auto& [name, run] : with_byte) {
        // name and run are captured by value because with_byte is a local map that is gone once
        // this function returns.
        actions_[name] = [name, run](const Words& words) {
            // Anything other than exactly one argument, or an argument that is not a byte, gives
            // the usage error; "press" and "press 1 2" both fail.
            const auto arg = words.size() == 2 ? byte_of(words[1]) : std::nullopt;
            return arg ? done(run(*arg)) : "error: " + name + " needs one number";
        };
    }
}

void BoardCommands::add_plain_commands() {
    actions_["brightness-report"] = [this](const Words&) {
        return keyboard_.brightness_changed_in_mode(), done(true);
    };
    actions_["record-end"] = [this](const Words&) { return keyboard_.record_end(), done(true); };
    actions_["record-abandon"] = [this](const Words& words) {
        // With no argument the abandon code is 0xF3. An argument that does not parse leaves code
        // empty and gives the range error, as does a byte that record_abandon refuses.
        const auto code = words.size() > 1 ? byte_of(words[1]) : std::optional<uint8_t>(0xF3);
        return done(code && keyboard_.record_abandon(*code));
    };
    actions_["rollover"] = [this](const Words& words) {
        // A missing argument becomes the empty string, which then fails the check below like any
        // other word.
        const std::string mode = words.size() > 1 ? words[1] : "";
        if (mode != "nkey" && mode != "6key") {
            return std::string("error: rollover needs nkey or 6key");
        }
        keyboard_.set_rollover(mode == "nkey");
        return done(true);
    };
    actions_["plug"] = [this](const Words&) {
        // plug also returns true when the endpoint is already plugged, so a repeated "plug"
        // replies ok.
        return endpoint_.plug() ? std::string("ok") : "error: cannot create the endpoint";
    };
    actions_["unplug"] = [this](const Words&) { return endpoint_.unplug(), done(true); };
    actions_["hosts"] = [this](const Words&) { return std::to_string(endpoint_.hosts()); };
    actions_["dump"] = [this](const Words&) {
        // The dump joins the keyboard's state with the endpoint's plugged flag and the key
        // position being recorded, if any.
        return to_json(keyboard_.state(), endpoint_.plugged(), keyboard_.recording());
    };
    actions_["log"] = [this](const Words&) { return log_json(keyboard_.received_log()); };
    actions_["clear-log"] = [this](const Words&) { return keyboard_.clear_log(), done(true); };
    actions_["reset"] = [this](const Words&) { return keyboard_.reset(), done(true); };
    actions_["help"] = [](const Words&) { return std::string(help()); };
    actions_["quit"] = [this](const Words&) { return quit_ = true, done(true); };
}

std::string BoardCommands::run(std::string_view line) {
    const Words words = words_of(line);
    if (words.empty()) {
        return "error: empty command";
    }
    // The lookup matches the first word exactly, case included; any further words go to the
    // handler unchecked.
    const auto it = actions_.find(words[0]);
    return it == actions_.end() ? "error: unknown command " + words[0] : it->second(words);
}

} // namespace virtualboard
