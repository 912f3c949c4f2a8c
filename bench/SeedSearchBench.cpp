// What searching the deal's 32-bit seed costs a guest who knows its own ten
// cards (the offline deal, and online deals before they drew from every
// program's random bytes): per seed, the generator seeded, the deck shuffled
// and dealt, and seat 1's cards compared with the guest's. The counter
// whole_search_s is 2^32 seeds at that pace on one core.
#include "engine/Deck.h"
#include "engine/Random.h"
#include "engine/Types.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

bool sameHand(const engine::CardVector& a, const engine::CardVector& b) {
    return std::all_of(a.begin(), a.end(),
                       [&](const engine::Card& card) { return engine::Types::contains(b, card); });
}

void BM_SearchOneDealSeed(benchmark::State& state) {
    engine::Random::seed(3141592653u);
    const engine::CardVector known =
        engine::DeckDealer::dealHands(engine::DeckDealer::shuffleDeck())[1];
    uint32_t seed = 0;
    for (auto _ : state) {
        engine::Random::seed(seed++);
        const engine::Hands hands =
            engine::DeckDealer::dealHands(engine::DeckDealer::shuffleDeck());
        benchmark::DoNotOptimize(sameHand(hands[1], known));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["whole_search_s"] =
        benchmark::Counter(1.0 / 4294967296.0, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchOneDealSeed);

} // namespace
