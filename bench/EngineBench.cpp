// Whole hands: the rules engine with a computer player in every seat, driven
// as the controller drives it, with nothing printed.
#include "engine/BrivolaEngine.h"
#include "engine/PlayerIA.h"
#include "support/TickCount.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class ComputerTable : public BrivolaEngine {
public:
    bool setPlayer(int seat, bool, std::string name) override {
        return seatPlayer(seat, new PlayerIA(), name);
    }
};

// Steps of the given length until the hand is over; the visible cards of
// every seat are refreshed after each step that changed something.
void playHand(uint32_t seed, float stepMs) {
    ComputerTable engine;
    for (int seat = 0; seat < SeatCount; ++seat) {
        engine.setPlayer(seat, false, "bench");
    }
    setTickCountSource([seed] { return seed; });
    engine.startGame(static_cast<int>(seed % SeatCount), false);
    CardVector scratch;
    while (engine.getCurrentSeat() != -1) {
        if (engine.step(stepMs) != 0) {
            for (int seat = 0; seat < SeatCount; ++seat) {
                engine.getPlayer(seat)->getVisibleCards(scratch);
            }
        }
    }
    engine.computeScores();
    benchmark::DoNotOptimize(engine.getTeam1Score().total);
}

// The arg is the simulated milliseconds per step: 100 as the simulator runs
// (26 steps per card shown), 2500 to measure the play alone.
void BM_WholeHand(benchmark::State& state) {
    uint32_t seed = 1;
    const float stepMs = static_cast<float>(state.range(0));
    for (auto _ : state) {
        playHand(seed++, stepMs);
    }
    setTickCountSource({});
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeHand)->Arg(100)->Arg(2500);

} // namespace
