#pragma once

#include "tools/load/LoadOptions.h"

#include <cstdint>
#include <vector>

namespace load {

struct LoadReport {
    int connected = 0;
    int registered = 0;
    int tablesSeated = 0;
    uint64_t moves = 0;      // moves sent in the measured time
    uint64_t deliveries = 0; // moves received by the other three of a table
    double seconds = 0;
    std::vector<double> latenciesMs; // one per delivery, sorted
    long serverKbBefore = 0;         // resident memory of the server, when known
    long serverKbAfter = 0;
    double serverCpuSeconds = 0; // the server's processor time while moves were played
};

// Runs the whole load (connect, register, seat, play) and measures it.
// Progress goes to standard error.
LoadReport runLoad(const LoadOptions& options);

} // namespace load
