#include "engine/ExpertWorker.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// A whole hand about to start, every card in the open: the deck dealt in
// turn, card k to seat k % 4 with the cards spread over the suits.
HandState dealtHand() {
    HandState state;
    for (int k = 0; k < DeckSize; ++k) {
        const int index = (k * 7) % DeckSize;
        state.hands[k % SeatCount] |= CardMask{1} << index;
    }
    state.cardsLeft = DeckSize;
    state.seat = 1;
    return state;
}

} // namespace

// Without noise every play-out of a deal is the same line; with it, each
// play-out follows its deal's noise seed: the same seed the same line,
// other seeds other lines.
TEST(ExpertWorker, NoiseVariesThePlayOutsOfADealByItsSeedOnly) {
    const HandState deal = dealtHand();
    ExpertWorker plain;
    plain.newDeal(1);
    const int line = plain.playOut(deal, 0);
    for (uint64_t seed : {2u, 3u, 99u}) {
        plain.newDeal(seed);
        EXPECT_EQ(plain.playOut(deal, 0), line) << seed;
    }

    ExpertWorker noisy;
    noisy.setNoise(0.25f);
    std::set<int> outcomes;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        noisy.newDeal(seed);
        const int first = noisy.playOut(deal, 0);
        EXPECT_EQ(noisy.playOut(deal, 0), first) << "each play-out restarts its noise, " << seed;
        outcomes.insert(first);
    }
    EXPECT_GE(outcomes.size(), 3u) << "the noise changes the lines played";
    noisy.newDeal(7);
    const int again = noisy.playOut(deal, 0);
    noisy.newDeal(7);
    EXPECT_EQ(noisy.playOut(deal, 0), again);
}
