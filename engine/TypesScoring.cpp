// The scoring of engine::Types: a team's counts and its primiera.
#include "engine/Types.h"

namespace engine {

namespace {

struct PrimieraRank {
    int value;
    int points;
};

// The order in which a suit is searched for its best primiera card: seven,
// six, ace, five down to two, then the figures from the highest.
constexpr PrimieraRank primieraOrder[] = {{6, 21}, {5, 18}, {0, 16}, {4, 15}, {3, 14},
                                          {2, 13}, {1, 12}, {9, 10}, {8, 10}, {7, 10}};

constexpr int diamonds = 0;
constexpr int cardsForThePoint = 20;
constexpr int diamondsForThePoint = 5;

} // namespace

int Types::scoreTeam(int sweeps, const CardVector& cards, ScoreRecord& record) {
    record.cards = static_cast<int>(cards.size());
    for (const Card& card : cards) {
        if (card.suit == diamonds) {
            ++record.diamonds;
        }
        if (card == SevenOfDiamonds) {
            record.sevenOfDiamonds = true;
        }
    }
    addPrimiera(cards, record);
    record.cardsPoint = record.cards > cardsForThePoint ? 1 : 0;
    record.diamondsPoint = record.diamonds > diamondsForThePoint ? 1 : 0;
    record.sweeps = sweeps;
    return record.cardsPoint + record.diamondsPoint + (record.sevenOfDiamonds ? 1 : 0) +
           record.sweeps;
}

void Types::addPrimiera(const CardVector& cards, ScoreRecord& record) {
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (const PrimieraRank& rank : primieraOrder) {
            if (contains(cards, Card(suit, rank.value))) {
                record.primieraBest[suit] = rank.value;
                record.primieraTotal += rank.points;
                break;
            }
        }
    }
}

} // namespace engine
