#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace sim {

// Checks an online game's history, one JSON line per hand as the program
// keeps it: every human seat's revealed bytes against its commitment, the
// seed against the reveals (the owner's bytes, then the guests' in seat
// order), the four hands against the deal the seed gives, and every card
// played against the hand of the seat that played it (each card once,
// forty in all). Everything is computed here again; the line's own
// "verified" must agree.
class HistoryCheck {
public:
    // Empty when the hand checks out, else why not.
    static std::string checkLine(const std::string& line);
    // One line per hand, "hand N: verified" or "hand N: NOT verified:
    // why"; true when every hand of a history that holds any checks out.
    static bool verify(std::istream& history, std::ostream& out);
};

} // namespace sim
