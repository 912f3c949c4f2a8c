#pragma once

#include "proto/Card.h"

#include <cstddef>
#include <vector>

// One card played at the table: who played it, the card, the table cards it
// took (none when it was put down) and whether it swept the table.
struct TablePlay {
    int seat = -1;
    engine::Card card;
    engine::CardVector taken;
    bool sweep = false;
};

// The plays of the hand on show, oldest first, as the controller saw them:
// what the game reads back on request and what a view recalls of the last
// plays. Emptied when a hand is dealt.
class PlayHistory {
public:
    void clear() { plays.clear(); }
    void add(const TablePlay& play) { plays.push_back(play); }
    const std::vector<TablePlay>& all() const { return plays; }
    // The last n plays, oldest first (all of them when fewer were made).
    std::vector<TablePlay> last(std::size_t n) const;

private:
    std::vector<TablePlay> plays;
};
