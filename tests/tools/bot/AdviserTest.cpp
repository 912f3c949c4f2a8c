#include "tools/bot/Adviser.h"

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

using namespace engine;

// Seat 0 of a simulated hand is the exact computer player. An adviser that
// only watches the hand from outside, as the bot does, and is asked at each
// of seat 0's turns, chooses the same card and the same combination every
// time. Among these hands, those of seeds 8, 22 and 92 go wrong for an
// adviser that learns a play while its hand still holds the card it played.
TEST(Adviser, PlaysTheExactPlayersChoiceMoveForMove) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        for (bool decreasing : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (decreasing ? " falling" : " rising"));
            sim::SimEngine engine({}, seed);
            ASSERT_TRUE(sim::startHand(engine, seed, static_cast<int>(seed % 4), decreasing));
            Player& exact = *engine.getPlayer(0);
            bot::Adviser adviser(false, 0, exact.name, exact.hand, decreasing);
            bot::HandWatch watch;
            CardVector scratch;
            std::size_t askedAt = HandSize + 1;
            int turns = 0;
            for (int steps = 0; steps < 100000 && engine.getCurrentSeat() != -1; ++steps) {
                if (engine.getCurrentSeat() == 0 && exact.shownCard &&
                    askedAt != exact.hand.size()) {
                    askedAt = exact.hand.size();
                    ++turns;
                    EXPECT_EQ(adviser.choose(exact.hand, engine.getTable()), exact.shownCard)
                        << "turn " << turns;
                    EXPECT_EQ(adviser.combination(), exact.chosenCombination) << "turn " << turns;
                }
                watch.before(&engine);
                if (engine.step(100.0f) != 0) {
                    sim::refreshSeats(engine, scratch);
                }
                if (std::optional<bot::HandWatch::Played> played = watch.after(&engine)) {
                    adviser.learn(*played, exact.hand);
                }
            }
            EXPECT_EQ(turns, HandSize);
        }
    }
}
