// The computer player's score terms. Every term is a single-precision value
// built step by step in the order of its rules, each step rounded once, so
// that equal positions give bit-identical scores and ties fall the same way
// on every machine. The weights are decimal numbers: a weight times a count is
// worked out before the rounding, not from the weight's float value.
#include "engine/PlayerIA.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr int LowestFigure = 7;
constexpr int HighestFigure = 9;

int countEqual(const CardVector& cards, const Card& card) {
    return static_cast<int>(std::count(cards.begin(), cards.end(), card));
}

// countValue over cards once the first equal element of each card of first,
// then of second, has been erased. Only how many copies of each card are
// erased matters, not the order, so no copy of the vector is made.
int countValueWithout(const CardVector& cards, int value, const CardVector& first,
                      const CardVector* second) {
    int remaining = 0;
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        if (it->value != value || std::find(cards.begin(), it, *it) != it) {
            continue;
        }
        const int removed = countEqual(first, *it) + (second ? countEqual(*second, *it) : 0);
        remaining += std::max(0, countEqual(cards, *it) - removed);
    }
    return remaining;
}

} // namespace

int PlayerIA::faceSum(const CardVector& cards) {
    int sum = 0;
    for (const Card& card : cards) {
        sum += card.face();
    }
    return sum;
}

PlayerIA::CaptureCount PlayerIA::countCaptures(int value, const CardVector& table) {
    for (const Card& card : table) {
        if (card.value == value) {
            return {1, card.value == Seven ? 1 : 0};
        }
    }
    const int target = value + 1;
    // ways[sum][s]: sets of the lower cards met so far with that face sum,
    // s = 1 for those holding a seven.
    std::array<std::array<int, 2>, ValueCount + 1> ways{};
    ways[0][0] = 1;
    for (const Card& card : table) {
        if (card.value >= value) {
            continue;
        }
        const int face = card.face();
        const int seven = card.value == Seven ? 1 : 0;
        for (int sum = target; sum >= face; --sum) {
            ways[sum][1] += ways[sum - face][1];
            ways[sum][seven] += ways[sum - face][0];
        }
    }
    return {ways[target][0] + ways[target][1], ways[target][1]};
}

int PlayerIA::countAccounted(const CardVector& extra, int value) const {
    return countValue(extra, value) + countValue(heldCards(), value) +
           countValueWithout(seenNotable, value, extra, &seenSinceLastTurn) +
           countValueWithout(seenSinceLastTurn, value, extra, nullptr);
}

bool PlayerIA::isAccounted(const CardVector& extra, const Card& card) const {
    return contains(extra, card) || contains(heldCards(), card) || contains(seenNotable, card) ||
           contains(seenSinceLastTurn, card);
}

float PlayerIA::primieraBonus(const CardVector& combination) const {
    const bool sixesCount = countValue(ownNotable, Seven) < CardsPerValue;
    float bonus = 0.0f;
    for (const Card& card : combination) {
        if (card.value == Six && sixesCount) {
            bonus = addRounded(bonus, 0.3);
        }
        if (card.value == Seven) {
            bonus = addRounded(bonus, 0.4);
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
    float risk = addRounded(0.0f, 0.001 * sum);
    // The value of the card that would sweep the table.
    const int sweeper = sum - 1;
    if (countValue(nextLacks, sweeper) != 0) {
        return risk;
    }
    if (countValue(nextHolds, sweeper) != 0) {
        risk = addRounded(risk, -1.6);
    }
    return addRounded(risk, -0.4 * (CardsPerValue - countAccounted(table, sweeper)));
}

float PlayerIA::sevenRisk(const CardVector& table) const {
    float risk = 0.0f;

    const int tableSevens = countValue(table, Seven);
    const bool sevenOfDiamondsOpen =
        contains(table, SevenOfDiamonds) || !isAccounted(table, SevenOfDiamonds);
    const int sevensAccounted = countAccounted(table, Seven);
    if (sevensAccounted < CardsPerValue && countCaptures(Seven, table).combinations > 0) {
        const int heldSevens = countValue(nextHolds, Seven);
        if (heldSevens != 0) {
            risk = addRounded(risk, -0.5);
        }
        const double weight = tableSevens != 0 ? 0.4 : 0.2;
        risk = addRounded(risk, -weight * (CardsPerValue - (sevensAccounted - heldSevens)));
        if (sevenOfDiamondsOpen) {
            risk = addRounded(risk, -0.8);
        }
    }

    if (tableSevens != 0) {
        for (int figure = LowestFigure; figure <= HighestFigure; ++figure) {
            risk = addRounded(risk, -0.2 * countCaptures(figure, table).takingSeven);
        }
    }

    if (countValue(ownNotable, Seven) < CardsPerValue) {
        const int sixesAccounted = countAccounted(table, Six);
        if (sixesAccounted < CardsPerValue && countCaptures(Six, table).combinations > 0) {
            const int heldSixes = countValue(nextHolds, Six);
            if (heldSixes != 0) {
                risk = addRounded(risk, -0.4);
            }
            risk = addRounded(risk, -0.18 * (CardsPerValue - (sixesAccounted - heldSixes)));
        }
    }
    return risk;
}

int PlayerIA::exposureOf(const Card& card) const {
    return card.isValid() ? exposure[card.suit][card.value] : 0;
}

} // namespace engine
