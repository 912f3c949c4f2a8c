#pragma once

#include "tools/sim/HandRecord.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace sim {

// Replays a recorded hand, its deal and every move, with the exact computer
// player in one seat and the recorded moves in the other three, and says
// whether that seat played the exact player's choice (card and capture) at
// each of its turns. The record's sort order is the one the seat played in.
class ExactReplay {
public:
    // Empty when every card of the seat was the exact player's choice, else
    // the first turn where it was not.
    static std::string check(const HandRecord& record, int seat);
    // A hand line as the simulator or brivola-bot prints it; nothing for a
    // line that is not a whole hand.
    static std::optional<HandRecord> readLine(const std::string& line);
    // Checks seat 0 of every hand line, one verdict a line; true when there
    // was a hand and every one agrees.
    static bool checkLines(std::istream& lines, std::ostream& out);
};

} // namespace sim
