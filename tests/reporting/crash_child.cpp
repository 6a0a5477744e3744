// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the crash handler, then faults as the second argument says:
// "raise" raises SIGSEGV, "write" writes through a bad pointer, "abort"
// aborts. The first argument is the folder the report goes to.
#include "reporting/FatalSignalHandler.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <QString>

[[gnu::noinline]] void crashNow(const char *how, int *target)
{
    if (std::strcmp(how, "raise") == 0)
        std::raise(SIGSEGV);
    else if (std::strcmp(how, "write") == 0)
        *target = 1;
    else
        std::abort();
}

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    FatalSignalHandler::install(QString::fromLocal8Bit(argv[1]));
    // A pointer the compiler cannot see is bad.
    int *target = reinterpret_cast<int *>(std::strtoul(argc > 3 ? argv[3] : "16", nullptr, 10));
    crashNow(argv[2], target);
    return 0;
}
