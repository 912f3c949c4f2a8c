#pragma once

#include <array>

namespace engine {

// One team's points of one hand: what it captured, the points each count
// earns, its sweeps and the hand's total. The counts are added to, so a
// record starts from these initial values.
struct ScoreRecord {
    int cards = 0;
    int cardsPoint = 0;
    int diamonds = 0;
    int diamondsPoint = 0;
    // The value of the card that counts for the primiera in each suit; -1 when
    // the team holds no card of that suit.
    std::array<int, 4> primieraBest{-1, -1, -1, -1};
    int primieraTotal = 0;
    int primieraPoint = 0;
    bool sevenOfDiamonds = false;
    int sweeps = 0;
    int total = 0;
    // Set by the controller when this hand brought the team's running total
    // to a game's target ahead of the other team: the team has won the game.
    bool gameWon = false;

    bool operator==(const ScoreRecord&) const = default;
};

// The team (1 or 2) that has won a game to target points with these running
// totals, or 0 while the game goes on: once either total reaches the target
// the higher one wins, and equal totals play on. A target of 0 never ends.
inline int gameWinner(int target, int team1, int team2) {
    if (target <= 0 || (team1 < target && team2 < target) || team1 == team2) {
        return 0;
    }
    return team1 > team2 ? 1 : 2;
}

} // namespace engine
