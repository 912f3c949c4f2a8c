#pragma once

#include "engine/HandState.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

// Every set of cards that a card may take from one table, worked out once
// for the table rather than once per card: for each rank on the table, the
// card of that rank a played card of the rank takes (the first in table
// order), and every set of two or more table cards by the sum of its face
// values. A set of two or more cards adding up to a face value holds only
// lower cards, so the sums serve every card whose rank is not on the table.
// Searches keep one per thread; setting the table it already holds costs
// nothing, and once its buffers have grown it allocates no more.
class TableCaptures {
public:
    // Works out the table's captures for the cards of `hand` (the sums
    // they need and no more), unless this table has already been worked out
    // for them.
    void setTable(CardMask table, bool decreasing, CardMask hand);
    // The sets a card of the hand given to setTable may take from the
    // table, in the order of HandState::capturesOf; empty when it takes
    // nothing. Valid until the next setTable.
    std::span<const CardMask> of(int card) const {
        const int value = card % ValueCount;
        if (rankOnTable(card)) {
            return {&sameRank[value], 1};
        }
        return bySum[value + 1];
    }
    // True when a card of the card's rank lies on the table: the card takes
    // that one alone.
    bool rankOnTable(int card) const { return (ranksPresent >> (card % ValueCount)) & 1u; }

private:
    // Depth-first over the table's cards from index `from`: every set
    // extending `taken` whose face values stay within the highest face.
    void addSums(int from, CardMask taken, int total, int size);
    // The highest face value that a card of the hand, of a rank not on the
    // table, asks the sums for; 0 for none.
    int highestNeeded(CardMask hand) const;

    bool worked = false;
    int sumsUpTo = 0;
    CardMask table = 0;
    bool decreasing = false;
    unsigned ranksPresent = 0;
    unsigned sumsFilled = 0;
    std::array<CardMask, ValueCount> sameRank{};
    std::array<std::vector<CardMask>, ValueCount + 1> bySum;
    // The table's cards that may be part of a sum, with their face values.
    std::array<int, DeckSize> cards{};
    std::array<int, DeckSize> faces{};
    int count = 0;
};

} // namespace engine
