#pragma once

#include "tools/virtualboard/BoardEndpoint.h"
#include "tools/virtualboard/VirtualKeyboard.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace virtualboard {

// The line commands that drive a virtual keyboard (standard input and the control socket).
// Each command gets a one-line reply: "ok", a value, or "error: <why>".
class BoardCommands {
public:
    BoardCommands(VirtualKeyboard& keyboard, BoardEndpoint& endpoint);

    std::string run(std::string_view line);
    bool quit_requested() const { return quit_; }

    static const char* help();

private:
    using Words = std::vector<std::string>;
    using Action = std::function<std::string(const Words& words)>;

    void add_byte_commands();
    void add_plain_commands();

    std::map<std::string, Action> actions_;
    VirtualKeyboard& keyboard_;
    BoardEndpoint& endpoint_;
    bool quit_ = false;
};

} // namespace virtualboard
