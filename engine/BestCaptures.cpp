// The play-outs' view of a table: the best set for each face value.
#include "engine/BestCaptures.h"

#include <bit>

namespace engine {

void BestCaptures::setTable(CardMask table, bool decreasing, CardMask hand) {
    sum = 0;
    tableWorth = 0.0f;
    ranksPresent = 0;
    for (CardMask rest = table; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const int value = valueAt[card];
        sum += value + 1;
        tableWorth += worth[card];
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
    // The empty set stands at sum 0 so that every set grows from it; the
    // sums reached are kept as bits.
    sets[0] = 0;
    worths[0] = 0.0f;
    reached = 1u;
    const unsigned within = (2u << highest) - 1;
    // Two cards at least make a sum.
    const bool sums = highest > 0 && (table & (table - 1)) != 0;
    for (CardMask rest = sums ? table : 0; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const int face = valueAt[card] + 1;
        // Each card once, as in a knapsack: from the sums reached before it,
        // the highest first, so that no sum it makes grows again from it.
        for (unsigned from = reached & (within >> face); from != 0;) {
            const int total = 31 - std::countl_zero(from);
            from &= ~(1u << total);
            const int grownTo = total + face;
            const float grown = worths[total] + worth[card];
            if (!((reached >> grownTo) & 1u) || grown > worths[grownTo]) {
                sets[grownTo] = sets[total] | (CardMask{1} << card);
                worths[grownTo] = grown;
                reached |= 1u << grownTo;
            }
        }
    }
}

} // namespace engine
