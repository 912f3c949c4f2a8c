#pragma once

#include "engine/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One card played at the table: who played it, the card, the table cards it
// took (none when it was put down), whether it swept the table, and the table
// as it lay just before the play (where the taken cards were).
struct TablePlay {
    int seat = -1;
    Card card;
    CardVector taken;
    bool sweep = false;
    CardVector tableBefore;
};

// Every play of the hand on show, oldest first, each with a serial number
// that only grows, so a reader that kept the number of the newest play it saw
// can tell a new one from the same one seen again. The controller records
// every play and empties it at a deal; the table drawing shows the last few
// (kept) and the screen reader reads back the last plays on request.
class PlayHistory {
public:
    // How many of the last plays the table shows.
    static constexpr std::size_t kept = 4;

    void add(const TablePlay& play) {
        plays.push_back(play);
        ++serial;
    }
    // A new hand: no plays, the serial goes on counting.
    void clear() { plays.clear(); }

    const std::vector<TablePlay>& all() const { return plays; }
    // The last n plays, oldest first (all of them when fewer were made).
    std::vector<TablePlay> last(std::size_t n) const {
        const std::size_t from = plays.size() - std::min(n, plays.size());
        return std::vector<TablePlay>(plays.begin() + static_cast<std::ptrdiff_t>(from),
                                      plays.end());
    }
    const TablePlay* newest() const { return plays.empty() ? nullptr : &plays.back(); }
    // The number of plays recorded since the program started.
    uint64_t count() const { return serial; }

private:
    std::vector<TablePlay> plays;
    uint64_t serial = 0;
};

} // namespace engine
