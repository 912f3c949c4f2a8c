// The play-outs' view of a table: the best set for each face value.
#include "engine/BestCaptures.h"

#include <bit>

namespace engine {

namespace {

// The ranks of the cards, as bits by value.
unsigned ranksOf(CardMask cards) {
    const unsigned suitBits = (1u << ValueCount) - 1;
    unsigned ranks = 0;
    for (int suit = 0; suit < SuitCount; ++suit) {
        ranks |= static_cast<unsigned>(cards >> (suit * ValueCount)) & suitBits;
    }
    return ranks;
}

} // namespace

void BestCaptures::setTable(CardMask table, bool decreasing, CardMask hand) {
    sum = 0;
    ranksPresent = 0;
    for (CardMask rest = table; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const int value = card % ValueCount;
        sum += value + 1;
        // In index order: rising order lists a rank's higher suits first,
        // so the last card of a rank met here is the one taken; falling
        // order lists its lower ones first, the first met.
        if (!decreasing || !((ranksPresent >> value) & 1u)) {
            sameRanks[value] = CardMask{1} << card;
        }
        ranksPresent |= 1u << value;
    }
    // Sums up to the highest face of a hand card whose rank is not on the
    // table, and no further.
    const unsigned needed = ranksOf(hand) & ~ranksPresent & ~1u;
    highest = needed == 0 ? 0 : 32 - std::countl_zero(needed);
    // The empty set stands at sum 0 so that every set grows from it; no
    // other sum is reached yet.
    sets[0] = 0;
    worths[0] = 0.0f;
    for (int total = 1; total <= highest; ++total) {
        worths[total] = unreached;
    }
    // Two cards at least make a sum.
    const bool sums = highest > 0 && (table & (table - 1)) != 0;
    for (CardMask rest = sums ? table : 0; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const int face = card % ValueCount + 1;
        // A card as high as the highest sum is part of none.
        if (face >= highest) {
            continue;
        }
        // Each card once, as in a knapsack: the sums downwards.
        for (int total = highest; total >= face; --total) {
            const float from = worths[total - face];
            if (from < 0.0f) {
                continue;
            }
            const float grown = from + worth[card];
            if (grown > worths[total]) {
                sets[total] = sets[total - face] | (CardMask{1} << card);
                worths[total] = grown;
            }
        }
    }
}

} // namespace engine
