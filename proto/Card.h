#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A card of the 40-card deck: a suit index (0..3, suit 0 is Diamonds) and a
// rank index (0 ace, 1..6 two to seven, 7..9 the three figures). The face
// value used in every sum is value + 1. (-1, -1) is the empty card.
// Part of the wire vocabulary (a card travels as eight bytes), so it keeps
// the engine's namespace but needs no engine to link.
struct Card {
    int32_t suit = -1;
    int32_t value = -1;

    constexpr Card() = default;
    constexpr Card(int32_t s, int32_t v) : suit(s), value(v) {}

    constexpr int face() const { return value + 1; }
    constexpr bool isEmpty() const { return suit == -1 && value == -1; }
    constexpr bool isValid() const { return suit >= 0 && suit < 4 && value >= 0 && value < 10; }
    constexpr bool operator==(const Card&) const = default;
};

inline constexpr int SuitCount = 4;
inline constexpr int ValueCount = 10;
inline constexpr int DeckSize = SuitCount * ValueCount;
inline constexpr int HandSize = 10;
inline constexpr int SeatCount = 4;
inline constexpr Card SevenOfDiamonds{0, 6};

// Hands, the table, captured piles, combinations and memories.
using CardVector = std::vector<Card>;
// A combination is the played card followed by the table cards it takes.
using CombinationList = std::vector<CardVector>;

} // namespace engine
