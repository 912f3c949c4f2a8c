#pragma once

#include "engine/Card.h"

#include <array>

namespace engine {

using Deck = std::array<Card, DeckSize>;
using Hands = std::array<CardVector, SeatCount>;

// The shuffle and the deal, drawing from the calling thread's generator
// (engine/Random.h), which the caller seeds. The rules engine's dealCards
// seeds it with the tick count, shuffles, deals and hands each seat its cards.
class DeckDealer {
public:
    // Three scatter passes over 40 slots: each card goes to a drawn slot,
    // stepping by 11, 7 and 9 respectively past slots already taken.
    static Deck shuffleDeck();

    // Ten cards to each seat: each card goes to a drawn seat, stepping back
    // one seat at a time past seats that already hold ten. Hands stay in
    // deal order; the players sort them.
    static Hands dealHands(const Deck& deck);
};

} // namespace engine
