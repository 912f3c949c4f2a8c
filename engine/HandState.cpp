// The open-card hand that the expert's search plays out.
#include "engine/HandState.h"

#include "engine/Types.h"

#include <bit>

namespace engine {

namespace {

// Ten bits, one suit's cards; at suit 0 they are the Diamonds that countTeam counts.
constexpr CardMask suitBits = (CardMask{1} << ValueCount) - 1;

// Every card whose value is below value, in every suit; value 3 gives values 0, 1 and 2 of each
// suit.
constexpr CardMask ranksBelow(int value) {
    CardMask mask = 0;
    for (int suit = 0; suit < SuitCount; ++suit) {
        mask |= ((CardMask{1} << value) - 1) << (suit * ValueCount);
    }
    return mask;
}

// The cards of exactly one value, one per suit.
constexpr CardMask rankMask(int value) {
    return ranksBelow(value + 1) & ~ranksBelow(value);
}

// For each set of values in a suit, the points of the first entry of primieraOrder found in the
// set; an empty set stays 0.
constexpr std::array<int, 1 << ValueCount> primieraTable() {
    std::array<int, 1 << ValueCount> table{};
    for (unsigned bits = 0; bits < table.size(); ++bits) {
        for (const PrimieraRank& rank : primieraOrder) {
            if ((bits >> rank.value) & 1u) {
                table[bits] = rank.points;
                break;
            }
        }
    }
    return table;
}

constexpr auto primieraBySuit = primieraTable();

// Depth-first search for the sets of candidates adding up to the target.
void findSums(const int* cards, int count, int target, CardMask taken, std::vector<CardMask>& out) {
    // Each candidate in turn becomes the next card of a set, and the search goes on only among the
    // later candidates, so each set is found once; with faces 1, 2, 3 and 4 and target 5 it finds
    // {1,4} then {2,3}. A card over the target is skipped rather than ending the loop, since
    // candidates come in bit order, not by face.
    for (int i = 0; i < count; ++i) {
        const int face = cards[i] % ValueCount + 1;
        if (face > target) {
            continue;
        }
        const CardMask with = taken | (CardMask{1} << cards[i]);
        if (face == target) {
            out.push_back(with);
        } else {
            findSums(cards + i + 1, count - i - 1, target - face, with, out);
        }
    }
}

struct TeamCount {
    int points = 0;
    int primiera = 0;
};

// Inlined into both builds of the count below, so each counts bits its own
// way.
inline TeamCount countTeam(CardMask pile, int sweeps) {
    TeamCount count;
    count.points = sweeps;
    count.points += std::popcount(pile) > cardsForThePoint ? 1 : 0;
    count.points += std::popcount(pile & suitBits) > diamondsForThePoint ? 1 : 0;
    count.points += (pile & cardBit(SevenOfDiamonds)) ? 1 : 0;
    for (int suit = 0; suit < SuitCount; ++suit) {
        count.primiera += primieraOfSuit((pile >> (suit * ValueCount)) & suitBits);
    }
    return count;
}

inline std::array<int, 2> countPoints(const std::array<CardMask, 2>& piles,
                                      const std::array<int, 2>& sweeps) {
    TeamCount first = countTeam(piles[0], sweeps[0]);
    TeamCount second = countTeam(piles[1], sweeps[1]);
    // Equal primiera totals give the point to neither team.
    if (first.primiera > second.primiera) {
        ++first.points;
    } else if (second.primiera > first.primiera) {
        ++second.points;
    }
    return {first.points, second.points};
}

using PointsCount = std::array<int, 2> (*)(const std::array<CardMask, 2>&,
                                           const std::array<int, 2>&);

std::array<int, 2> countPointsPortably(const std::array<CardMask, 2>& piles,
                                       const std::array<int, 2>& sweeps) {
    return countPoints(piles, sweeps);
}

#if defined(__x86_64__) || defined(__i386__)
// The searches count the points at the end of every hand they play. The
// build targets processors without a bit-count instruction, so the count is
// built twice and the processor's own instruction used where it has one.
__attribute__((target("popcnt"))) std::array<int, 2>
countPointsWithInstruction(const std::array<CardMask, 2>& piles, const std::array<int, 2>& sweeps) {
    return countPoints(piles, sweeps);
}

// Runs while countPointsHere is initialised before main, when the processor's features must first
// be read by __builtin_cpu_init.
PointsCount pointsCount() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") ? countPointsWithInstruction : countPointsPortably;
}
#else
PointsCount pointsCount() {
    return countPointsPortably;
}
#endif

const PointsCount countPointsHere = pointsCount();

} // namespace

CardMask maskOf(const CardVector& cards) {
    CardMask mask = 0;
    for (const Card& card : cards) {
        mask |= cardBit(card);
    }
    return mask;
}

// Bits above a suit's ten are dropped, which keeps the index inside the table.
int primieraOfSuit(unsigned valueBits) {
    return primieraBySuit[valueBits & suitBits];
}

void HandState::capturesOf(int card, std::vector<CardMask>& out) const {
    out.clear();
    const int value = card % ValueCount;
    const CardMask sameRank = table & rankMask(value);
    // A card whose rank lies on the table may take only one such card, never a sum.
    if (sameRank != 0) {
        // Rising order lists a rank's higher suits first, falling order its
        // lower ones.
        const int first = decreasing ? std::countr_zero(sameRank) : 63 - std::countl_zero(sameRank);
        out.push_back(CardMask{1} << first);
        return;
    }
    // The table can hold at most the whole deck, so the candidates fit.
    int candidates[DeckSize];
    int count = 0;
    for (CardMask lower = table & ranksBelow(value); lower != 0; lower &= lower - 1) {
        candidates[count++] = std::countr_zero(lower);
    }
    // Only lower cards can add up to the card's face value, which is value + 1.
    findSums(candidates, count, value + 1, 0, out);
}

void HandState::play(const HandMove& move) {
    const CardMask played = CardMask{1} << move.card;
    hands[seat] &= ~played;
    --cardsLeft;
    if (move.takes != 0) {
        table &= ~move.takes;
        piles[teamOf(seat)] |= move.takes | played;
        // cardsLeft was already lowered, so a capture with the hand's last card does not count as
        // a sweep.
        if (table == 0 && cardsLeft > 0) {
            ++sweeps[teamOf(seat)];
        }
        lastTaker = seat;
    } else {
        table |= played;
    }
    seat = (seat + 1) % SeatCount;
    // If nobody took a card in the whole hand, the table stays where it lies and goes to neither
    // pile.
    if (cardsLeft == 0 && lastTaker >= 0) {
        piles[teamOf(lastTaker)] |= table;
        table = 0;
    }
}

std::array<int, 2> HandState::points() const {
    return countPointsHere(piles, sweeps);
}

} // namespace engine
