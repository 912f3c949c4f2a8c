#include "engine/TableCaptures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

// The table's sums worked out once give, for every card, the very sets the
// search for that card alone finds, in its order: crowded tables of low
// cards included, in both orders, and again after the table changes back.
TEST(TableCaptures, GiveEachCardTheSetsOfItsOwnSearchInOrder) {
    std::mt19937 random(23);
    TableCaptures captures;
    std::vector<CardMask> expected;
    for (int round = 0; round < 600; ++round) {
        const bool decreasing = round % 3 == 1;
        std::vector<int> deck(DeckSize);
        for (int i = 0; i < DeckSize; ++i) {
            deck[i] = i;
        }
        std::shuffle(deck.begin(), deck.end(), random);
        // Up to 16 cards, at times only the low ones, where long sums appear.
        const bool lowOnly = round % 4 == 0;
        HandState state;
        state.decreasing = decreasing;
        const int size = 1 + round % 16;
        for (int i = 0, placed = 0; i < DeckSize && placed < size; ++i) {
            if (!lowOnly || deck[i] % ValueCount < 4) {
                state.table |= CardMask{1} << deck[i];
                ++placed;
            }
        }
        // Asked for one card at a time, then for all at once.
        for (int card = 0; card < DeckSize; ++card) {
            if ((state.table >> card) & 1u) {
                continue;
            }
            captures.setTable(state.table, decreasing, CardMask{1} << card);
            state.capturesOf(card, expected);
            const std::span<const CardMask> found = captures.of(card);
            ASSERT_EQ(std::vector<CardMask>(found.begin(), found.end()), expected)
                << "round " << round << ", card " << card << " alone";
        }
        captures.setTable(state.table, decreasing, ~state.table & ((CardMask{1} << DeckSize) - 1));
        for (int card = 0; card < DeckSize; ++card) {
            if ((state.table >> card) & 1u) {
                continue;
            }
            state.capturesOf(card, expected);
            const std::span<const CardMask> found = captures.of(card);
            ASSERT_EQ(std::vector<CardMask>(found.begin(), found.end()), expected)
                << "round " << round << ", card " << card;
        }
    }
}
