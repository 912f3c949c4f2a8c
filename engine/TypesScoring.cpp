// The scoring of engine::Types: a team's counts and its primiera.
#include "engine/Types.h"

namespace engine {

namespace {

constexpr int diamonds = 0;

} // namespace

int Types::scoreTeam(int sweeps, const CardVector& cards, ScoreRecord& record) {
    // cards and sweeps overwrite the record, while diamonds and the primiera total add to it, so
    // the record should start fresh.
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
    // The comparison is strict: a team with exactly 20 cards takes no cards point.
    record.cardsPoint = record.cards > cardsForThePoint ? 1 : 0;
    record.diamondsPoint = record.diamonds > diamondsForThePoint ? 1 : 0;
    record.sweeps = sweeps;
    return record.cardsPoint + record.diamondsPoint + (record.sevenOfDiamonds ? 1 : 0) +
           record.sweeps;
}

void Types::addPrimiera(const CardVector& cards, ScoreRecord& record) {
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (const PrimieraRank& rank : primieraOrder) {
            // primieraOrder runs from the most points down, so the first card found in a suit is
            // its best and break stops there; a suit with no card keeps -1 and adds nothing.
            if (contains(cards, Card(suit, rank.value))) {
                record.primieraBest[suit] = rank.value;
                record.primieraTotal += rank.points;
                break;
            }
        }
    }
}

} // namespace engine
