// The captures of one table, worked out once for all the cards that may be
// played on it.
#include "engine/TableCaptures.h"

#include <bit>

namespace engine {

namespace {

constexpr int highestFace = ValueCount;

} // namespace

int TableCaptures::highestNeeded(CardMask hand) const {
    // The ranks in the hand, as bits by value; an ace takes no sum.
    const unsigned suitBits = (1u << ValueCount) - 1;
    unsigned ranks = 0;
    for (int suit = 0; suit < SuitCount; ++suit) {
        ranks |= static_cast<unsigned>(hand >> (suit * ValueCount)) & suitBits;
    }
    const unsigned needed = ranks & ~ranksPresent & ~1u;
    return needed == 0 ? 0 : 32 - std::countl_zero(needed);
}

void TableCaptures::setTable(CardMask newTable, bool newDecreasing, CardMask hand) {
    if (worked && newTable == table && newDecreasing == decreasing) {
        // The sums already worked out may serve this hand too.
        const int needed = highestNeeded(hand);
        if (needed <= sumsUpTo) {
            return;
        }
        sumsUpTo = needed;
        addSums(0, 0, 0, 0);
        return;
    }
    worked = true;
    table = newTable;
    decreasing = newDecreasing;
    ranksPresent = 0;
    count = 0;
    // In index order: rising order lists a rank's higher suits first, so
    // the last card of a rank met here is the one taken; falling order
    // lists its lower ones first, the first met.
    for (CardMask rest = table; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const int value = card % ValueCount;
        if (!decreasing || !((ranksPresent >> value) & 1u)) {
            sameRank[value] = CardMask{1} << card;
        }
        ranksPresent |= 1u << value;
        // The highest face makes no sum of two or more.
        if (value + 1 < highestFace) {
            cards[count] = card;
            faces[count++] = value + 1;
        }
    }
    sumsUpTo = highestNeeded(hand);
    addSums(0, 0, 0, 0);
}

void TableCaptures::addSums(int from, CardMask taken, int total, int size) {
    // In index order and depth first, as the rules' search lists them: each
    // sum's sets come out in the order in which it would find them.
    if (size == 0) {
        for (; sumsFilled != 0; sumsFilled &= sumsFilled - 1) {
            bySum[std::countr_zero(sumsFilled)].clear();
        }
    }
    for (int i = from; i < count; ++i) {
        const int reached = total + faces[i];
        if (reached > sumsUpTo) {
            continue;
        }
        const CardMask with = taken | (CardMask{1} << cards[i]);
        if (size >= 1) {
            bySum[reached].push_back(with);
            sumsFilled |= 1u << reached;
        }
        if (reached < sumsUpTo) {
            addSums(i + 1, with, reached, size + 1);
        }
    }
}

} // namespace engine
