// Runs every benchmark with the program's log in a scratch folder: the code
// measured writes log entries (a closed connection, a dropped message), and a
// log opened in the current directory would land in whatever folder the run
// started from.
#include "support/LogFile.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
    TempFolder scratch;
    if (scratch.path.empty() || !LogFile::getInstance(scratch.file("log"), true)) {
        std::fprintf(stderr, "brivola-bench: cannot create a log in a temporary folder\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LogFile::resetInstance();
    return 0;
}
