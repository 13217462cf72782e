// halvra: the keyboard from a terminal (see HelpText.h or "halvra --help").
#include "AgentLink.h"
#include "Commands.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    const auto request = halvra::parse_command_line({argv + 1, argv + argc}, error);
    if (!request) {
        std::fprintf(stderr, "halvra: %s (see halvra --help)\n", error.c_str());
        return halvra::kExitUsage;
    }
    if (halvra::talks_to_agent(request->command)) {
        halvra::connect_display();
    }
    const int status = halvra::run_request(*request, stdout, stderr);
    std::fflush(stdout);
    halvra::disconnect_display();
    return status;
}
