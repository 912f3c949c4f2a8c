#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <deque>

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

// The last few plays of the hand on show, newest last, each with a serial
// number that only grows, so a reader that kept the number of the newest play
// it saw can tell a new one from the same one seen again. The controller
// records every play; the table drawing and the screen reader read it.
class PlayHistory {
public:
    static constexpr std::size_t kept = 4;

    void add(const TablePlay& play) {
        plays.push_back(play);
        if (plays.size() > kept) {
            plays.pop_front();
        }
        ++serial;
    }
    // A new hand: no plays, the serial goes on counting.
    void clear() { plays.clear(); }

    const std::deque<TablePlay>& all() const { return plays; }
    const TablePlay* newest() const { return plays.empty() ? nullptr : &plays.back(); }
    // The number of plays recorded since the program started.
    uint64_t count() const { return serial; }

private:
    std::deque<TablePlay> plays;
    uint64_t serial = 0;
};

} // namespace engine
