// One decision of the expert computer player with its default budget, at the
// first card of a hand and later, when the exact search of the last rounds
// takes over, on one thread and on several; and the first decision at the
// smaller budget of the earlier expert, whose play-outs had no noise, which
// times the search itself at equal work.
#include "engine/Deck.h"
#include "engine/PlayerExpert.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

CardVector cardsIn(CardMask mask, bool decreasing) {
    CardVector cards;
    for (int index = 0; index < DeckSize; ++index) {
        if ((mask >> index) & 1u) {
            cards.push_back(cardAt(index));
        }
    }
    CardVector sorted;
    Types::insertSorted(cards, sorted, decreasing);
    return sorted;
}

// Deals a hand, plays `played` cards by the search's rule of thumb and tells
// the expert in seat 1 of every play; leaves the turn to the expert.
struct Position {
    Position(int played, const ExpertBudget& budget) : expert(3, budget) {
        Random::seed(20261217);
        const Hands hands = DeckDealer::dealHands(DeckDealer::shuffleDeck());
        HandState state;
        for (int seat = 0; seat < SeatCount; ++seat) {
            state.hands[seat] = maskOf(hands[seat]);
        }
        state.cardsLeft = DeckSize;
        state.seat = 1;
        expert.init(1, "expert");
        expert.assignCards(hands[1], false);
        ExpertSearch rule(ExpertBudget{});
        for (int k = 0; k < played; ++k) {
            const int seat = state.seat;
            const HandMove move = rule.rolloutMove(state);
            state.play(move);
            CardVector combination;
            if (move.takes != 0) {
                combination.push_back(cardAt(move.card));
                const CardVector taken = cardsIn(move.takes, false);
                combination.insert(combination.end(), taken.begin(), taken.end());
            }
            if (seat == 1) {
                expert.hand = cardsIn(state.hands[1], false);
            }
            expert.cardPlayed(combination, cardsIn(state.table, false), seat, k / 4 + 1);
        }
        table = cardsIn(state.table, false);
    }

    PlayerExpert expert;
    CardVector table;
};

ExpertBudget defaultBudget(int threads) {
    ExpertBudget budget;
    budget.threads = threads;
    return budget;
}

// Half the samples and plays of the default, and play-outs without noise.
ExpertBudget earlierBudget(int threads) {
    ExpertBudget budget = defaultBudget(threads);
    budget.plays /= 2;
    budget.maxSamples /= 2;
    budget.exactSamples /= 2;
    budget.rolloutNoise = 0.0f;
    return budget;
}

void decide(benchmark::State& state, Position& position) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.expert.chooseCard(-1.0f, position.table));
    }
    state.counters["samples"] = position.expert.lastSamples();
    state.counters["exact_nodes"] = static_cast<double>(position.expert.lastExactNodes());
}

void BM_PlayerExpertDecision(benchmark::State& state) {
    Position position(static_cast<int>(state.range(0)),
                      defaultBudget(static_cast<int>(state.range(1))));
    decide(state, position);
}

void BM_PlayerExpertDecisionEarlierBudget(benchmark::State& state) {
    Position position(0, earlierBudget(static_cast<int>(state.range(0))));
    decide(state, position);
}
// Cards already played when the expert decides (its first card, then each of
// its later turns) and the threads of its search. The play is the same on any
// number of threads; only the time differs.
BENCHMARK(BM_PlayerExpertDecision)
    ->ArgNames({"played", "threads"})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 4})
    ->Args({0, 8})
    ->Args({8, 1})
    ->Args({16, 1})
    ->Args({24, 1})
    ->Args({28, 1})
    ->Args({28, 4})
    ->Args({32, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerExpertDecisionEarlierBudget)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
