#include "engine/ExpertSearch.h"

#include "engine/SearchPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>

using namespace engine;

namespace {

constexpr CardMask wholeDeck = (CardMask{1} << DeckSize) - 1;

// Seat 1 to play with `perSeat` cards in every hand: the cards are taken in
// deck order, some already captured, a few on the table.
struct Position {
    explicit Position(int perSeat) {
        int next = 0;
        auto take = [&next](int count) {
            CardMask mask = 0;
            for (int k = 0; k < count; ++k) {
                // Spread over the suits so that captures happen.
                const int index = (next % SuitCount) * ValueCount + next / SuitCount;
                mask |= CardMask{1} << index;
                ++next;
            }
            return mask;
        };
        known.seat = 1;
        known.hands[1] = take(perSeat);
        known.table = take(3);
        const int captured = DeckSize - SeatCount * perSeat - 3;
        known.piles = {take(captured / 2), take(captured - captured / 2)};
        known.lastTaker = 0;
        known.cardsLeft = perSeat;
        unseen = wholeDeck & ~(known.hands[1] | known.table | known.piles[0] | known.piles[1]);
        held = {perSeat, 0, perSeat, perSeat};
        std::vector<CardMask> takes;
        for (CardMask hand = known.hands[1]; hand != 0; hand &= hand - 1) {
            const int card = std::countr_zero(hand);
            known.capturesOf(card, takes);
            if (takes.empty()) {
                candidates.push_back({card, 0});
            }
            for (CardMask taken : takes) {
                candidates.push_back({card, taken});
            }
        }
    }

    HandState known;
    CardMask unseen = 0;
    std::array<int, SeatCount> held{};
    std::vector<HandMove> candidates;
};

struct Outcome {
    std::vector<double> worths;
    int samples = 0;
    int64_t nodes = 0;
};

Outcome evaluateOn(const Position& position, ExpertBudget budget, int threads) {
    budget.threads = threads;
    ExpertSearch search(budget);
    Outcome outcome;
    outcome.worths =
        search.evaluate(position.known, position.unseen, position.held, position.candidates, 4242);
    outcome.samples = search.samplesDrawn();
    outcome.nodes = search.nodesSearched();
    return outcome;
}

} // namespace

// The same seed gives the same worths, samples and positions searched on one
// thread or many: play-outs early in the hand, the exact search late, and an
// exact search cut short by its budget of positions, where the cut falls on
// the same sample whichever thread finishes first.
TEST(ExpertSearch, SameDecisionWhateverTheThreadCount) {
    struct Case {
        const char* what;
        int perSeat;
        int64_t exactNodes;
    } cases[] = {
        {"play-outs", 8, 2000000},
        {"exact search", 3, 2000000},
        {"exact search cut by its positions", 3, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Position position(c.perSeat);
        ASSERT_GT(position.candidates.size(), 1u);
        ExpertBudget budget;
        budget.plays = 20000;
        budget.exactSamples = 40;
        budget.exactNodes = c.exactNodes;
        const Outcome one = evaluateOn(position, budget, 1);
        ASSERT_GT(one.samples, 0);
        if (c.exactNodes < 100000) {
            EXPECT_LT(one.samples, budget.exactSamples) << "the positions' budget cut it short";
        }
        for (int threads : {2, 3, 8}) {
            const Outcome many = evaluateOn(position, budget, threads);
            EXPECT_EQ(many.worths, one.worths) << threads << " threads";
            EXPECT_EQ(many.samples, one.samples) << threads << " threads";
            EXPECT_EQ(many.nodes, one.nodes) << threads << " threads";
        }
    }
}

// A clock that answers "stop" ends the search at the samples finished in
// order, at least one, on any number of threads.
TEST(ExpertSearch, StopEndsTheSearchEarly) {
    const Position position(8);
    ExpertBudget budget;
    budget.plays = 2000000;
    budget.maxSamples = 600;
    for (int threads : {1, 4}) {
        budget.threads = threads;
        ExpertSearch search(budget);
        const std::vector<double> worths =
            search.evaluate(position.known, position.unseen, position.held, position.candidates, 1,
                            [] { return true; });
        ASSERT_EQ(worths.size(), position.candidates.size());
        EXPECT_GE(search.samplesDrawn(), 1) << threads;
        EXPECT_LT(search.samplesDrawn(), budget.maxSamples) << threads;
    }
}

// Every worker runs the job once per run, and the pool can run again.
TEST(SearchPool, RunsTheJobOnEveryWorkerEachTime) {
    SearchPool pool(4);
    ASSERT_EQ(pool.size(), 4);
    for (int run = 0; run < 50; ++run) {
        std::atomic<int> workersSeen{0};
        std::atomic<int> calls{0};
        pool.run([&](int worker) {
            workersSeen.fetch_or(1 << worker);
            ++calls;
        });
        EXPECT_EQ(calls.load(), 4);
        EXPECT_EQ(workersSeen.load(), 0xF);
    }
    EXPECT_EQ(SearchPool(0).size(), 1) << "the caller alone";
    EXPECT_GE(SearchPool::defaultWorkers(), 1);
    EXPECT_LE(SearchPool::defaultWorkers(), 8);
}
