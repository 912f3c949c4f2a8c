/*
 * Cross-checks the bitmask HandState against the vector-based Types routines, then walks through
 * its end-of-hand rules. Random deals from fixed mt19937 seeds compare capturesOf with
 * findCombinations, and points with scoreTeam plus the primiera point. A scripted last round
 * checks how sweeps are counted, how the last taker is tracked and where the leftover table cards
 * go.
 */
#include "engine/HandState.h"

#include "engine/Types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace engine;

namespace {

// Builds the whole deck through cardAt and shuffles it with the caller's generator, so a fixed
// seed always gives the same sequence of deals.
CardVector shuffledDeck(std::mt19937& random) {
    CardVector deck;
    for (int index = 0; index < DeckSize; ++index) {
        deck.push_back(cardAt(index));
    }
    std::shuffle(deck.begin(), deck.end(), random);
    return deck;
}

// Sorting makes the comparison independent of the order each side lists its captures in.
// Duplicates are kept, so a capture reported twice would still fail.
std::vector<CardMask> sortedMasks(std::vector<CardMask> masks) {
    std::sort(masks.begin(), masks.end());
    return masks;
}

} // namespace

TEST(HandState, CapturesAreTheRulesCombinations) {
    std::mt19937 random(5);
    std::vector<CardMask> found;
    CombinationList expected;
    for (int round = 0; round < 400; ++round) {
        const bool decreasing = round % 2 == 1;
        const CardVector deck = shuffledDeck(random);
        // Crowded tables too, where sums of many low cards appear.
        const std::size_t tableSize = 1 + round % 14;
        CardVector table;
        // findCombinations expects a table sorted in the round's direction, so the cards are
        // sorted before the same set is mirrored into the mask.
        Types::insertSorted(CardVector(deck.begin(), deck.begin() + tableSize), table, decreasing);
        HandState state;
        state.table = maskOf(table);
        state.decreasing = decreasing;
        // Every card not on the table is tried as the played card, and the table itself stays
        // unchanged within the round.
        for (std::size_t k = tableSize; k < deck.size(); ++k) {
            const Card played = deck[k];
            Types::findCombinations(played, table, expected);
            std::vector<CardMask> wanted;
            for (const CardVector& combination : expected) {
                // Each combination starts with the played card. Dropping that card leaves only the
                // taken cards, which is what capturesOf reports.
                wanted.push_back(maskOf(CardVector(combination.begin() + 1, combination.end())));
            }
            state.capturesOf(cardIndex(played), found);
            ASSERT_EQ(sortedMasks(found), sortedMasks(wanted))
                << "round " << round << ", card " << played.suit << "," << played.value;
        }
    }
}

TEST(HandState, PointsAreTheEnginesScores) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const CardVector deck = shuffledDeck(random);
        // split lies in 10..30, so both piles are non-empty and uneven splits are covered too.
        const std::size_t split = 10 + random() % 21;
        const CardVector first(deck.begin(), deck.begin() + split);
        const CardVector second(deck.begin() + split, deck.end());
        HandState state;
        state.piles = {maskOf(first), maskOf(second)};
        state.sweeps = {static_cast<int>(random() % 3), static_cast<int>(random() % 3)};

        ScoreRecord team1;
        ScoreRecord team2;
        team1.total = Types::scoreTeam(state.sweeps[0], first, team1);
        team2.total = Types::scoreTeam(state.sweeps[1], second, team2);
        // The primiera point goes only to the strictly higher total. On a tie neither team gets
        // it, and points() must agree.
        team1.total += team1.primieraTotal > team2.primieraTotal ? 1 : 0;
        team2.total += team2.primieraTotal > team1.primieraTotal ? 1 : 0;
        EXPECT_EQ(state.points(), (std::array<int, 2>{team1.total, team2.total})) << round;
    }
}

TEST(HandState, SweepsCountExceptOnTheLastCardAndTheTableGoesToTheLastTaker) {
    // The last round: seat 1 sweeps, seat 2 puts a card down, seat 3 puts a
    // card down, seat 0 takes with the last card of the hand and empties
    // the table.
    HandState state;
    state.seat = 1;
    // With four cards left and seat 1 to play, this is the final round: seats 1, 2, 3 and 0 each
    // hold one card.
    state.cardsLeft = 4;
    state.table = cardBit(Card(2, 4));
    state.hands = {cardBit(Card(1, 5)), cardBit(Card(3, 4)), cardBit(Card(0, 1)),
                   cardBit(Card(0, 3))};
    // Seat 1's four takes the lone four and empties the table. That is a sweep, and it is counted
    // for team index 1.
    state.play({cardIndex(Card(3, 4)), cardBit(Card(2, 4))});
    EXPECT_EQ(state.sweeps, (std::array<int, 2>{0, 1}));
    state.play({cardIndex(Card(0, 1)), 0});
    state.play({cardIndex(Card(0, 3)), 0});
    EXPECT_FALSE(state.over());
    EXPECT_EQ(state.table, cardBit(Card(0, 1)) | cardBit(Card(0, 3)));
    // Face 6 (value 5, since values are zero-based) takes faces 2 and 4 and clears the table. This
    // is the hand's last card, so it must not score a sweep.
    state.play({cardIndex(Card(1, 5)), cardBit(Card(0, 1)) | cardBit(Card(0, 3))});
    EXPECT_TRUE(state.over());
    EXPECT_EQ(state.sweeps, (std::array<int, 2>{0, 1})) << "no sweep on the last card";
    EXPECT_EQ(state.lastTaker, 0);
    // The taken cards land in team 0's pile together with the card that took them.
    EXPECT_EQ(state.piles[0], cardBit(Card(1, 5)) | cardBit(Card(0, 1)) | cardBit(Card(0, 3)));

    // Cards left on the table at the end go to the last taker's team.
    HandState leftover;
    leftover.seat = 3;
    // With one card left, this play ends the hand. It takes nothing, so the table, including the
    // card just put down, goes to the pile of lastTaker 1's team.
    leftover.cardsLeft = 1;
    leftover.lastTaker = 1;
    leftover.table = cardBit(Card(2, 2));
    leftover.hands[3] = cardBit(Card(1, 8));
    leftover.play({cardIndex(Card(1, 8)), 0});
    EXPECT_EQ(leftover.piles[1], cardBit(Card(2, 2)) | cardBit(Card(1, 8)));
    EXPECT_EQ(leftover.table, 0u);
}
