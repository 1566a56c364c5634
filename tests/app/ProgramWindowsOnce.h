#pragma once
// The tests that walk the whole program register its windows once for the test program.
#include "ProgramWindows.h"

namespace apptest {

inline void registerTheProgramsWindows()
{
    static const bool registered = [] {
        RegisterProgramWindows();
        return true;
    }();
    (void)registered;
}

} // namespace apptest
