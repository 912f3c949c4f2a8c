#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// The server's counters at one moment.
struct MetricsSnapshot {
    std::size_t connectionsOpen = 0;
    std::size_t usersRegistered = 0;
    std::size_t tables = 0;
    uint64_t movesRelayed = 0;
    uint64_t framesDropped = 0;
    uint64_t connectionsRefused = 0;
};

// The counters in the text exposition format that metrics collectors scrape:
// a HELP and a TYPE line, then the sample, for each.
std::string metricsText(const MetricsSnapshot& snapshot);

} // namespace server
