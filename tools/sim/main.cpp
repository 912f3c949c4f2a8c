// brivola-sim: headless hands between four computer players.
#include "support/TickCount.h"
#include "tools/sim/ExactReplay.h"
#include "tools/sim/HistoryCheck.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// Exits with 2 for a bad command line or an unreadable file, 1 when a hand fails to play or to
// check, 0 otherwise.
int main(int argc, char** argv) {
    sim::SimOptions options;
    std::string error;
    if (!sim::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brivola-sim: %s\n%s", error.c_str(), sim::usageText);
        return 2;
    }
    // Help is honoured only once the whole line parses, so a bad option still fails with status 2.
    if (options.help) {
        std::fputs(sim::usageText, stdout);
        return 0;
    }
    // --verify wins when both files are given; either one replaces the simulation entirely.
    if (const std::optional<std::string>& file =
            options.verifyFile ? options.verifyFile : options.exactFile) {
        std::ifstream lines(*file);
        if (!lines) {
            std::fprintf(stderr, "brivola-sim: cannot read %s\n", file->c_str());
            return 2;
        }
        return (options.verifyFile ? sim::HistoryCheck::verify(lines, std::cout)
                                   : sim::ExactReplay::checkLines(lines, std::cout))
                   ? 0
                   : 1;
    }
    // A clock-picked seed still shows in the summary header, so the run can be repeated with
    // --seed.
    const uint32_t firstSeed = options.seed ? *options.seed : getTickCount();
    return sim::runSimulation(options, firstSeed, std::cout) ? 0 : 1;
}
