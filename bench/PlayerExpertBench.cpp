// One decision of the expert computer player, with its default budget.
#include "engine/PlayerExpert.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The first card of a hand: ten cards in hand, the table empty, nothing seen.
void BM_PlayerExpertFirstCard(benchmark::State& state) {
    for (auto _ : state) {
        PlayerExpert player(7);
        player.init(1, "expert");
        player.assignCards({Card(0, 0), Card(1, 2), Card(2, 3), Card(0, 4), Card(3, 5), Card(1, 6),
                            Card(0, 7), Card(2, 8), Card(3, 9), Card(1, 9)},
                           false);
        benchmark::DoNotOptimize(player.chooseCard(-1.0f, {}));
        state.counters["samples"] = player.lastSamples();
    }
}
BENCHMARK(BM_PlayerExpertFirstCard)->Unit(benchmark::kMillisecond);

} // namespace
