#pragma once

#include "engine/HandState.h"

#include <array>

namespace engine {

// What the play-outs' rule of thumb asks of one table: for each rank on it,
// the card a played card of that rank takes, and for each face value the
// most valuable set of table cards adding up to it, by the given worth of
// each card. A set of two or more cards adding up to a face value holds
// only lower cards, so it serves every played card whose rank is not on the
// table. Worked out once per table in a few steps per card, without listing
// every set.
class BestCaptures {
public:
    using CardWeights = std::array<float, DeckSize>;

    explicit BestCaptures(const CardWeights& worth) : worth(worth) {}

    // Works the table out for the cards of `hand`: the sums they need and
    // no more.
    void setTable(CardMask table, bool decreasing, CardMask hand);

    bool rankOnTable(int card) const { return (ranksPresent >> (card % ValueCount)) & 1u; }
    // The card of the played card's rank that it takes; only with the rank
    // on the table.
    CardMask sameRank(int card) const { return sameRanks[card % ValueCount]; }
    // The most valuable set adding up to the face value of a hand card
    // whose rank is not on the table (the first found of equal worth), 0 for
    // none, and its worth.
    CardMask bestSet(int face) const {
        return face <= highest && worths[face] >= 0.0f ? sets[face] : 0;
    }
    float bestWorth(int face) const { return worths[face]; }
    int faceSum() const { return sum; }

private:
    static constexpr float unreached = -1.0f;

    const CardWeights& worth;
    int highest = 0;
    int sum = 0;
    unsigned ranksPresent = 0;
    std::array<CardMask, ValueCount> sameRanks{};
    std::array<CardMask, ValueCount + 1> sets{};
    std::array<float, ValueCount + 1> worths{};
};

} // namespace engine
