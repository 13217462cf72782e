// halvra: the keyboard from a terminal (see HelpText.h or "halvra --help").
#include "AgentLink.h"
#include "Commands.h"
#include "suite/Version.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "halvra"))
        return 0;
    // The command speaks to users: the platform's developer diagnostics stay quiet unless
    // HALVRA_LOG asks for them, and the command reports each failure in one line of its own.
    ::setenv("HALVRA_LOG", "error", 0);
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
