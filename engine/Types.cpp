/*
 * Card-vector helpers of Types, built on linear searches that use Card equality. removeCards and
 * insertSorted change the destination one card at a time, and each search sees the vector as the
 * previous change left it. insertSorted finds each place with sortedPosition and inserts through
 * insertAt.
 */
#include "engine/Types.h"

#include <algorithm>

namespace engine {

const Card* Types::contains(const CardVector& cards, const Card& card) {
    auto it = findCard(cards, card);
    return it == cards.end() ? nullptr : &*it;
}

CardVector::iterator Types::findCard(CardVector& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card);
}

CardVector::const_iterator Types::findCard(const CardVector& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card);
}

int Types::countValue(const CardVector& cards, int value) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [value](const Card& c) { return c.value == value; }));
}

bool Types::sameCards(const CardVector& a, const CardVector& b) {
    // The sizes are checked first, because is_permutation given one range reads only as many
    // elements of b as a holds.
    return a.size() == b.size() && std::is_permutation(a.begin(), a.end(), b.begin());
}

void Types::removeCards(CardVector& cards, const CardVector& toRemove) {
    for (const Card& card : toRemove) {
        auto it = findCard(cards, card);
        if (it != cards.end()) {
            cards.erase(it);
        }
    }
}

void Types::appendCards(CardVector& cards, const CardVector& more) {
    cards.insert(cards.end(), more.begin(), more.end());
}

void Types::insertAt(CardVector& cards, const Card& card, std::size_t position) {
    // A position past the end is clamped to the size, so the card is appended instead of going out
    // of range.
    cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(std::min(position, cards.size())),
                 card);
}

namespace {

// Where the card goes in a vector kept in rising order (by value, then suit
// falling) or in falling order (the exact reverse).
std::size_t sortedPosition(const CardVector& cards, const Card& card, bool decreasing) {
    std::size_t pos = 0;
    while (pos < cards.size()) {
        const Card& here = cards[pos];
        // Rising order stops at the first higher value: inserting value 6 into values 3, 5, 7
        // returns position 2.
        if (decreasing ? here.value < card.value : here.value > card.value) {
            return pos;
        }
        if (here.value == card.value) {
            // Walk the run of equal values to the first card that the new
            // card's suit goes before.
            while (pos < cards.size() && cards[pos].value == card.value &&
                   !(decreasing ? cards[pos].suit > card.suit : cards[pos].suit < card.suit)) {
                ++pos;
            }
            return pos;
        }
        ++pos;
    }
    return pos;
}

} // namespace

void Types::insertSorted(const CardVector& source, CardVector& destination, bool decreasing) {
    for (const Card& card : source) {
        insertAt(destination, card, sortedPosition(destination, card, decreasing));
    }
}

void Types::appendCombinations(CombinationList& list, const CombinationList& more) {
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace engine
