#pragma once

#include <ostream>
#include <string>
#include <vector>

// The registry tool's commands, for installers, the demo and tests:
//
//   halvra-reg add <key>                      create a key (and the keys above it)
//   halvra-reg add <key> <name> <text>        set a string value
//   halvra-reg add <key> <name> --dword <n>   set a DWORD value (decimal, or hexadecimal with 0x)
//   halvra-reg show <key>                     print the key's values and subkeys
//   halvra-reg delete <key>                   delete a key with everything below it
//   halvra-reg delete <key> <name>            delete a value
//
// <key> starts with its root: HKEY_LOCAL_MACHINE (HKLM) or HKEY_CURRENT_USER (HKCU), e.g.
// "HKLM\SOFTWARE\HALVRA\GamingDevice". A name "@" or "" is the key's default value.
// Returns the exit status: 0 done, 1 failed (message on err), 2 wrong usage.
int run_reg_command(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
