#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The command line: --seed S --hands N [--dealer D] [--decreasing] [--json].
// Without --seed the deal of the first hand is seeded from the clock, as the
// game does.
struct SimOptions {
    std::optional<uint32_t> seed;
    int hands = 4;
    int dealer = 0;
    bool decreasing = false;
    bool json = false;
    bool help = false;
};

// Fills options from the arguments; false with a one-line reason in error
// for an unknown option or a value out of range.
bool parseOptions(int argc, const char* const argv[], SimOptions& options, std::string& error);

extern const char* const usageText;

} // namespace sim
