#pragma once

#include "engine/Card.h"
#include "engine/ScoreRecord.h"

#include <cstddef>

namespace engine {

// A primiera card: its rank and its points.
struct PrimieraRank {
    int value;
    int points;
};

// The order in which a suit is searched for its best primiera card: seven,
// six, ace, five down to two, then the figures from the highest.
inline constexpr PrimieraRank primieraOrder[] = {{6, 21}, {5, 18}, {0, 16}, {4, 15}, {3, 14},
                                                 {2, 13}, {1, 12}, {9, 10}, {8, 10}, {7, 10}};

// A team takes the cards point with more cards than this, and the Diamonds
// point with more Diamonds than this.
inline constexpr int cardsForThePoint = 20;
inline constexpr int diamondsForThePoint = 5;

// Common base of the rules engine, every player and the table drawing: the
// card-vector operations they all share. It holds no data and none of its
// operations touch the object, so they are static and callable from anywhere.
// Scoring and the computer player's evaluation add their operations to this
// class in files of their own.
class Types {
public:
    virtual ~Types() = default;

    // The first element equal to the card, or null.
    static const Card* contains(const CardVector& cards, const Card& card);
    // Position of the first element equal to the card, or the end position.
    static CardVector::iterator findCard(CardVector& cards, const Card& card);
    static CardVector::const_iterator findCard(const CardVector& cards, const Card& card);
    // Number of cards of the given rank, whatever the suit.
    static int countValue(const CardVector& cards, int value);
    // The same cards, whatever their order.
    static bool sameCards(const CardVector& a, const CardVector& b);
    // Erases the first equal element of each card to remove, in turn; absent
    // cards are skipped; the order of the rest is kept.
    static void removeCards(CardVector& cards, const CardVector& toRemove);
    static void appendCards(CardVector& cards, const CardVector& more);
    // Inserts before the position; a position equal to the size appends.
    static void insertAt(CardVector& cards, const Card& card, std::size_t position);
    // Inserts each source card at its place in the destination (not cleared
    // first), in rising or falling order.
    static void insertSorted(const CardVector& source, CardVector& destination, bool decreasing);
    static void appendCombinations(CombinationList& list, const CombinationList& more);

    // Lists every set of table cards the played card may take, in the fixed
    // order: a single card of the same rank alone, else the sums by size of
    // set. Clears the output first; returns the number of combinations.
    static int findCombinations(const Card& played, const CardVector& table, CombinationList& out);

    // What a capture is worth to the computer player: a share for every card
    // taken, more for Diamonds and much more for the seven of Diamonds, and a
    // sweep bonus when tableLeft (the cards left on the table) is 0. An empty
    // combination, a card put down, is worth 0.
    static float evaluateCapture(int tableLeft, const CardVector& combination);

    // Counts a team's captured cards, Diamonds, seven of Diamonds and sweeps
    // into the record (counts are added to it) and its primiera; returns the
    // points of the hand without the primiera point, which needs both teams.
    static int scoreTeam(int sweeps, const CardVector& cards, ScoreRecord& record);
    // For each suit, the best primiera card among the cards: its value into
    // the record and its points added to the primiera total.
    static void addPrimiera(const CardVector& cards, ScoreRecord& record);
};

} // namespace engine
