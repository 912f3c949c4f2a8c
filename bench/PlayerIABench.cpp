// One decision of the computer player.
#include "engine/PlayerIA.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

CardVector sorted(const CardVector& cards) {
    CardVector out;
    Types::insertSorted(cards, out, false);
    return out;
}

// Eight low cards on the table and a full hand of higher ones: every hand
// card has sums to choose from, and the risks probe many captures.
void BM_PlayerIADecisionCrowdedTable(benchmark::State& state) {
    const CardVector table = sorted({Card(1, 0), Card(2, 0), Card(3, 1), Card(1, 1), Card(2, 2),
                                     Card(3, 3), Card(0, 2), Card(2, 3)});
    PlayerIA player;
    player.init(1, "PlayerIA_1");
    player.assignCards({Card(0, 4), Card(1, 5), Card(0, 6), Card(2, 6), Card(3, 7), Card(1, 8),
                        Card(0, 9), Card(2, 9), Card(3, 4), Card(1, 7)},
                       false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.chooseCard(-1.0f, table));
    }
}
BENCHMARK(BM_PlayerIADecisionCrowdedTable)->Unit(benchmark::kMicrosecond);

// A middle-of-the-hand position with some memory.
void BM_PlayerIADecisionTypicalTable(benchmark::State& state) {
    const CardVector table = sorted({Card(1, 0), Card(3, 4), Card(2, 7)});
    PlayerIA player;
    player.init(2, "PlayerIA_2");
    player.assignCards({Card(0, 1), Card(1, 4), Card(2, 5), Card(3, 6), Card(1, 9)}, false);
    player.seenNotable = {Card(1, 6), Card(0, 5)};
    player.seenSinceLastTurn = {Card(0, 3), Card(1, 3), Card(2, 0)};
    player.nextHolds = {Card(0, 4)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.chooseCard(-1.0f, table));
    }
}
BENCHMARK(BM_PlayerIADecisionTypicalTable)->Unit(benchmark::kMicrosecond);

} // namespace
