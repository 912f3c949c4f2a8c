/*
 * Pins the card generator and the dealer built on it: Random's state and first draws, and how a
 * draw maps onto a deck slot or a seat. It then checks that shuffleDeck followed by dealHands
 * gives each of the 40 cards once, ten a seat, and that the same seed always deals the same hands.
 */
#include "engine/Deck.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace engine;

TEST(Random, FirstDrawFromTheInitialStateIs41) {
    // Each thread starts from state 1; a fresh thread shows it untouched by
    // other tests.
    int first = -1;
    // A new thread draws from state 1, whatever earlier tests did to their own thread's state.
    std::thread([&first] { first = Random::next(); }).join();
    EXPECT_EQ(first, 41);

    Random::seed(1);
    // From state 1 the step gives 1 × 214013 + 2531011 = 2745024, and bits 16 to 30 of that give
    // 41.
    EXPECT_EQ(Random::next(), 41);
    EXPECT_EQ(Random::state(), 2745024u);
}

TEST(Random, IndexesFromTheExtremes) {
    // Seeds chosen so that the next draw is 0 and 32767 respectively.
    auto seedFor = [](int r) {
        // seedFor repeats the generator's step and searches seeds upward from 0 until the next
        // draw equals r.
        for (uint32_t s = 0;; ++s) {
            uint32_t next = s * 214013u + 2531011u;
            if (static_cast<int>((next >> 16) & 32767u) == r) {
                return s;
            }
        }
    };
    Random::seed(seedFor(0));
    EXPECT_EQ(Random::slotIndex(), 0);
    Random::seed(seedFor(32767));
    EXPECT_EQ(Random::slotIndex(), 39);
    Random::seed(seedFor(32767));
    // Scaling a draw to four seats, draw × 4 / 32768, would put 32766 on seat 3 as well; expecting
    // 2 pins a seat mapping that does not follow that scaling, while for slots 32767 gives 39.
    EXPECT_EQ(Random::seatIndex(), 3);
    Random::seed(seedFor(32766));
    EXPECT_EQ(Random::seatIndex(), 2);
}

TEST(DeckDealer, DealsEveryCardOnceTenPerSeat) {
    // The seeds include 0 and the largest 32-bit value; the set of suit and value pairs reaching
    // 40 shows that no card is dealt twice.
    for (uint32_t seed : {0u, 1u, 12345u, 4294967295u}) {
        Random::seed(seed);
        Hands hands = DeckDealer::dealHands(DeckDealer::shuffleDeck());
        std::set<std::pair<int, int>> seen;
        for (const CardVector& hand : hands) {
            EXPECT_EQ(hand.size(), static_cast<size_t>(HandSize)) << "seed " << seed;
            for (const Card& card : hand) {
                EXPECT_TRUE(card.isValid());
                seen.insert({card.suit, card.value});
            }
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(DeckSize)) << "seed " << seed;
    }
}

TEST(DeckDealer, SameSeedSameDeal) {
    Random::seed(987654);
    Hands first = DeckDealer::dealHands(DeckDealer::shuffleDeck());
    Random::seed(987654);
    Hands second = DeckDealer::dealHands(DeckDealer::shuffleDeck());
    EXPECT_EQ(first, second);
    Random::seed(987655);
    // A neighbouring seed must deal differently.
    EXPECT_NE(DeckDealer::dealHands(DeckDealer::shuffleDeck()), first);
}

TEST(DeckDealer, DealOfSeedOneIsPinned) {
    // Pins the generator, the three scatter passes with their steps and the
    // seat stepping of the deal (seat 3 fills up through stepping back).
    Random::seed(1);
    Deck deck = DeckDealer::shuffleDeck();
    EXPECT_EQ(deck[0], Card(2, 7));
    EXPECT_EQ(deck[4], Card(0, 5));
    EXPECT_EQ(deck[39], Card(2, 5));
    Hands hands = DeckDealer::dealHands(deck);
    EXPECT_EQ(hands[0], (CardVector{Card(2, 3), Card(3, 3), Card(0, 8), Card(3, 0), Card(1, 4),
                                    Card(3, 7), Card(1, 5), Card(2, 2), Card(1, 0), Card(0, 6)}));
    EXPECT_EQ(hands[3], (CardVector{Card(0, 0), Card(0, 2), Card(0, 1), Card(3, 8), Card(0, 4),
                                    Card(1, 7), Card(1, 2), Card(3, 1), Card(1, 9), Card(2, 5)}));
}
