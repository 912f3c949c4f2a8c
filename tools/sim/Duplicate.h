#pragma once

#include "tools/sim/HandRecord.h"
#include "tools/sim/SimOptions.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace sim {

// A mean and its 95% confidence interval (normal approximation).
struct MeanInterval {
    double mean = 0.0;
    double low = 0.0;
    double high = 0.0;
};

MeanInterval meanWithInterval(const std::vector<double>& values);

// The running total of a game to 11 points: after a hand, a team with 11 or
// more that is ahead of the other wins, and the next hand starts a new game.
class GameTo11 {
public:
    // The team (0 for team 1, 1 for team 2) that won with this hand, or -1.
    int addHand(int team1Points, int team2Points);

private:
    std::array<int, 2> totals{};
};

// The tally of a duplicate match between player 1 (the lineup's team 1) and
// player 2. Every deal is played straight and then with the players
// swapped; a player's points for the deal are the mean of its two hands, so
// the luck of the cards falls on both alike. Games to 11 run through the
// straight hands and, apart, through the swapped ones.
class DuplicateTally {
public:
    void addDeal(const HandRecord& straight, const HandRecord& swapped);

    // Points per hand of player 1 and player 2, deal by deal.
    std::array<std::vector<double>, 2> points;
    std::array<int, 2> gamesWon{};

private:
    GameTo11 straightGame;
    GameTo11 swappedGame;
};

// Plays the options' hands as a duplicate match and writes one JSON line per
// deal, or the summary: each player's mean points per hand with its
// interval, the difference, and the games to 11 each won.
bool runDuplicate(const SimOptions& options, uint32_t firstSeed, std::ostream& out);

} // namespace sim
