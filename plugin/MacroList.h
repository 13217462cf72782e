#pragma once

#include <string>
#include <vector>

// What the key page reads from the macro library when a macro is dropped on a key: the name of
// the current group (empty when no group is chosen) and the macros of that group in the order
// the library shows them, so that the code 0x200 + n of a drag names the n-th of them.
class IMacroList {
public:
    virtual ~IMacroList() = default;

    virtual std::u16string CurrentGroup() const = 0;
    virtual std::vector<std::u16string> MacroNames() const = 0;
};
