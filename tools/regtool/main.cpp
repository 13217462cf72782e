// halvra-reg: adds, shows and deletes registry keys and values (see RegCommand.h).
#include "suite/Version.h"
#include "tools/regtool/RegCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "halvra-reg"))
        return 0;
    return run_reg_command(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
