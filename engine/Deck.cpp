/*
 * Builds the deck in suit-by-value order, scatters it three times, each pass into a fresh array
 * and drawing slots from Random, then deals it card by card to drawn seats.
 */
#include "engine/Deck.h"

#include "engine/Random.h"

namespace engine {

namespace {

void scatter(const Deck& from, Deck& to, int step) {
    // Empty cards mark the free slots the probe below looks for.
    to.fill(Card{});
    for (const Card& card : from) {
        int slot = Random::slotIndex();
        // With 40 slots, steps 11, 7 and 9 share no factor with 40, so the probe visits every slot
        // and finds a free one while any remains.
        while (!to[slot].isEmpty()) {
            slot = (slot + step) % DeckSize;
        }
        to[slot] = card;
    }
}

Deck orderedDeck() {
    Deck deck;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            deck[suit * ValueCount + value] = Card(suit, value);
        }
    }
    return deck;
}

} // namespace

Deck DeckDealer::shuffleDeck() {
    Deck first, second, third;
    scatter(orderedDeck(), first, 11);
    scatter(first, second, 7);
    scatter(second, third, 9);
    return third;
}

Hands DeckDealer::dealHands(const Deck& deck) {
    Hands hands;
    for (const Card& card : deck) {
        int seat = Random::seatIndex();
        while (hands[seat].size() >= HandSize) {
            seat = (seat + 3) % SeatCount;
        }
        hands[seat].push_back(card);
    }
    return hands;
}

} // namespace engine
