#include "tools/bot/HandWatch.h"

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

bool sameMoves(const std::vector<sim::Move>& a, const std::vector<sim::Move>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].seat != b[i].seat || a[i].round != b[i].round || !(a[i].card == b[i].card) ||
            a[i].takes != b[i].takes || a[i].sweep != b[i].sweep) {
            return false;
        }
    }
    return true;
}

} // namespace

// Watching a whole hand from outside the engine finds the same plays, the
// same leftovers and the same last taker as the engine that recorded them
// itself, sweeps and the hand's last card included.
TEST(HandWatch, FindsEveryPlayOfAHand) {
    for (uint32_t seed : {1u, 7u, 2024u, 99991u}) {
        for (bool decreasing : {false, true}) {
            sim::SimEngine engine({}, seed);
            ASSERT_TRUE(sim::startHand(engine, seed, static_cast<int>(seed % 4), decreasing));
            bot::HandWatch watch;
            CardVector scratch;
            for (int steps = 0; steps < 100000 && engine.getCurrentSeat() != -1; ++steps) {
                watch.before(&engine);
                if (engine.step(100.0f) != 0) {
                    sim::refreshSeats(engine, scratch);
                }
                watch.after(&engine);
            }
            ASSERT_EQ(engine.getCurrentSeat(), -1) << "seed " << seed;
            engine.computeScores();
            watch.finish(engine, 0);
            EXPECT_TRUE(sameMoves(watch.record.moves, engine.record.moves)) << "seed " << seed;
            EXPECT_EQ(watch.record.deal[0], engine.record.deal[0]) << "seed " << seed;
            EXPECT_EQ(watch.record.lastTaker, engine.getLastTaker());
            EXPECT_EQ(watch.record.leftover, engine.record.leftover) << "seed " << seed;
            EXPECT_EQ(watch.record.team1.total, engine.getTeam1Score().total);
            EXPECT_EQ(watch.names[2], sim::simulatedSeatNames[2]);
        }
    }
}

// Nothing is recorded for a step of another engine than the one looked at,
// nor without a game.
TEST(HandWatch, IgnoresAStepOfAnotherEngine) {
    sim::SimEngine first({}, 5);
    sim::SimEngine second({}, 5);
    ASSERT_TRUE(sim::startHand(first, 5, 0, false));
    ASSERT_TRUE(sim::startHand(second, 5, 0, false));
    bot::HandWatch watch;
    for (int steps = 0; steps < 1000; ++steps) {
        watch.before(&first);
        second.step(100.0f);
        EXPECT_FALSE(watch.after(&second));
        watch.before(nullptr);
        EXPECT_FALSE(watch.after(nullptr));
    }
    EXPECT_FALSE(watch.started());
}
