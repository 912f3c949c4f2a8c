// The deal and the capture search.
#include "engine/Deck.h"
#include "engine/Random.h"
#include "engine/Types.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A crowded table: every ace, two, three and four plus the five of one suit,
// sorted in rising order. A played king (face 10) has many sums to choose from.
CardVector crowdedTable() {
    CardVector table;
    CardVector cards;
    for (int value = 0; value < 4; ++value) {
        for (int suit = 0; suit < SuitCount; ++suit) {
            cards.push_back(Card(suit, value));
        }
    }
    cards.push_back(Card(0, 4));
    Types::insertSorted(cards, table, false);
    return table;
}

void BM_FindCombinationsCrowdedTable(benchmark::State& state) {
    const CardVector table = crowdedTable();
    const Card king(1, 9);
    CombinationList combinations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Types::findCombinations(king, table, combinations));
    }
    state.counters["combinations"] = static_cast<double>(combinations.size());
}
BENCHMARK(BM_FindCombinationsCrowdedTable);

void BM_FindCombinationsTypicalTable(benchmark::State& state) {
    CardVector table;
    Types::insertSorted({Card(0, 0), Card(1, 2), Card(2, 3), Card(3, 5), Card(1, 7)}, table, false);
    const Card seven(2, 6);
    CombinationList combinations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Types::findCombinations(seven, table, combinations));
    }
}
BENCHMARK(BM_FindCombinationsTypicalTable);

void BM_ShuffleAndDeal(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) {
        Random::seed(seed++);
        Hands hands = DeckDealer::dealHands(DeckDealer::shuffleDeck());
        for (CardVector& hand : hands) {
            CardVector sorted;
            sorted.reserve(HandSize);
            Types::insertSorted(hand, sorted, false);
            benchmark::DoNotOptimize(sorted.data());
        }
    }
}
BENCHMARK(BM_ShuffleAndDeal);

} // namespace
