// brivola-sim: headless hands between four computer players.
#include "support/TickCount.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    sim::SimOptions options;
    std::string error;
    if (!sim::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brivola-sim: %s\n%s", error.c_str(), sim::usageText);
        return 2;
    }
    if (options.help) {
        std::fputs(sim::usageText, stdout);
        return 0;
    }
    const uint32_t firstSeed = options.seed ? *options.seed : getTickCount();
    return sim::runSimulation(options, firstSeed, std::cout) ? 0 : 1;
}
