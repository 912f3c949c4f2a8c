// The computer player's score terms. Every term is a single-precision value
// built step by step in the order of its rules, so that equal positions give
// bit-identical scores and ties fall the same way on every machine.
#include "engine/PlayerIA.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int Six = 5;
constexpr int Seven = 6;
constexpr int LowestFigure = 7;
constexpr int HighestFigure = 9;
constexpr int CardsPerValue = 4;

int faceSum(const CardVector& cards) {
    int sum = 0;
    for (const Card& card : cards) {
        sum += card.face();
    }
    return sum;
}

// countValue over cards without the first equal element of each card in
// each of the lists to remove.
int countValueWithout(const CardVector& cards, int value, const CardVector& first,
                      const CardVector* second, CardVector& scratch) {
    scratch.assign(cards.begin(), cards.end());
    Types::removeCards(scratch, first);
    if (second) {
        Types::removeCards(scratch, *second);
    }
    return Types::countValue(scratch, value);
}

bool holdsSeven(const CardVector& combination) {
    return std::any_of(combination.begin() + 1, combination.end(),
                       [](const Card& c) { return c.value == Seven; });
}

} // namespace

int PlayerIA::countAccounted(const CardVector& extra, int value) const {
    CardVector scratch;
    scratch.reserve(DeckSize);
    return countValue(extra, value) + countValue(hand, value) +
           countValueWithout(seenNotable, value, extra, &seenSinceLastTurn, scratch) +
           countValueWithout(seenSinceLastTurn, value, extra, nullptr, scratch);
}

bool PlayerIA::isAccounted(const CardVector& extra, const Card& card) const {
    return contains(extra, card) || contains(hand, card) || contains(seenNotable, card) ||
           contains(seenSinceLastTurn, card);
}

float PlayerIA::primieraBonus(const CardVector& combination) const {
    const bool sixesCount = countValue(ownNotable, Seven) < CardsPerValue;
    float bonus = 0.0f;
    for (const Card& card : combination) {
        if (card.value == Six && sixesCount) {
            bonus += 0.3f;
        }
        if (card.value == Seven) {
            bonus += 0.4f;
        }
    }
    return bonus;
}

float PlayerIA::leavePenalty(const Card& card) {
    float penalty = 0.0f - 1.0f / 21.0f;
    if (card.suit == 0) {
        penalty -= 1.0f / 6.0f;
    }
    if (card == SevenOfDiamonds) {
        penalty -= 1.0f;
    }
    return penalty;
}

float PlayerIA::discardPrimieraPenalty(const Card& card) {
    if (card.value == Seven) {
        return -0.4f;
    }
    if (card.value == Six) {
        return -0.3f;
    }
    return 0.0f;
}

float PlayerIA::tableRisk(const CardVector& table) const {
    return sevenRisk(table) + sumRisk(table);
}

float PlayerIA::sumRisk(const CardVector& table) const {
    const int sum = faceSum(table);
    if (sum == 0 || sum > ValueCount) {
        return 0.0f;
    }
    float risk = 0.001f * static_cast<float>(sum);
    // The value of the card that would sweep the table.
    const int sweeper = sum - 1;
    if (countValue(nextLacks, sweeper) != 0) {
        return risk;
    }
    if (countValue(nextHolds, sweeper) != 0) {
        risk -= 1.6f;
    }
    risk -= 0.4f * static_cast<float>(CardsPerValue - countAccounted(table, sweeper));
    return risk;
}

float PlayerIA::sevenRisk(const CardVector& table) const {
    CombinationList probe;
    float risk = 0.0f;

    const int tableSevens = countValue(table, Seven);
    const bool sevenOfDiamondsOpen =
        contains(table, SevenOfDiamonds) || !isAccounted(table, SevenOfDiamonds);
    const int sevensAccounted = countAccounted(table, Seven);
    if (sevensAccounted < CardsPerValue && findCombinations(Card(0, Seven), table, probe) > 0) {
        const int heldSevens = countValue(nextHolds, Seven);
        if (heldSevens != 0) {
            risk -= 0.5f;
        }
        const float weight = tableSevens != 0 ? 0.4f : 0.2f;
        risk -= static_cast<float>(CardsPerValue - (sevensAccounted - heldSevens)) * weight;
        if (sevenOfDiamondsOpen) {
            risk -= 0.8f;
        }
    }

    if (tableSevens != 0) {
        for (int figure = LowestFigure; figure <= HighestFigure; ++figure) {
            findCombinations(Card(0, figure), table, probe);
            const auto withSeven = std::count_if(probe.begin(), probe.end(), holdsSeven);
            risk -= 0.2f * static_cast<float>(withSeven);
        }
    }

    if (countValue(ownNotable, Seven) < CardsPerValue) {
        const int sixesAccounted = countAccounted(table, Six);
        if (sixesAccounted < CardsPerValue && findCombinations(Card(0, Six), table, probe) > 0) {
            const int heldSixes = countValue(nextHolds, Six);
            if (heldSixes != 0) {
                risk -= 0.4f;
            }
            risk -= static_cast<float>(CardsPerValue - (sixesAccounted - heldSixes)) * 0.18f;
        }
    }
    return risk;
}

int PlayerIA::exposureOf(const Card& card) const {
    return card.isValid() ? exposure[card.suit][card.value] : 0;
}

} // namespace engine
