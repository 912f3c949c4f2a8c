#pragma once

#include "engine/Card.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A set of cards as 40 bits, bit suit * 10 + value.
using CardMask = uint64_t;

constexpr int cardIndex(const Card& card) {
    return card.suit * ValueCount + card.value;
}
constexpr CardMask cardBit(const Card& card) {
    return CardMask{1} << cardIndex(card);
}
constexpr Card cardAt(int index) {
    return Card(index / ValueCount, index % ValueCount);
}
CardMask maskOf(const CardVector& cards);

// One play: the card (its bit index) and the table cards it takes, none when
// it is put down.
struct HandMove {
    int card = -1;
    CardMask takes = 0;
    bool operator==(const HandMove&) const = default;
};

// A hand in progress with every card in the open, kept in bit sets so that
// searches can play it out quickly: the four hands, the table, each team's
// captures and sweeps, the last taker and the seat on turn. It follows the
// rules engine's play exactly: a card whose rank lies on the table takes the
// first such card in table order, else any set of lower cards adding up to
// its face value; a capture that empties the table is a sweep unless it is
// the last card of the hand; at the end the table goes to the last taker.
class HandState {
public:
    static int teamOf(int seat) { return seat % 2; }

    // Every set of table cards the card may take from the table.
    void capturesOf(int card, std::vector<CardMask>& out) const;
    void play(const HandMove& move);
    bool over() const { return cardsLeft == 0; }
    // Both teams' points for the whole hand; meaningful once it is over.
    std::array<int, 2> points() const;

    std::array<CardMask, SeatCount> hands{};
    CardMask table = 0;
    std::array<CardMask, 2> piles{};
    std::array<int, 2> sweeps{};
    int lastTaker = -1;
    int seat = 0;
    int cardsLeft = 0;
    // The table's order: it decides which card of a rank a card takes.
    bool decreasing = false;
};

// The primiera points of one suit's cards given as 10 bits by value: those
// of the best card present, 0 for none.
int primieraOfSuit(unsigned valueBits);

} // namespace engine
