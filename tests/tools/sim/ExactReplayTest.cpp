/*
 * Tests ExactReplay, which checks whether a seat's recorded plays are the exact player's choices;
 * an empty string from check means they all are. It runs on hands straight from playHand and on
 * hands read back from their own JSON line. It also checks that a hand with two of seat 0's cards
 * swapped fails, and that checkLines reports line by line.
 */
#include "tools/sim/ExactReplay.h"

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <sstream>

// Hands of four exact players: every seat played the exact player's
// choice, read back from the simulator's own lines too; a hand in which
// seat 0 plays two of its cards the other way round does not.
TEST(ExactReplay, FindsEveryPlayThatIsNotTheExactPlayers) {
    for (uint32_t seed : {5u, 8u, 2024u}) {
        for (bool decreasing : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            std::optional<sim::HandRecord> record =
                sim::playHand(0, seed, static_cast<int>(seed % 4), decreasing);
            ASSERT_TRUE(record);
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_EQ(sim::ExactReplay::check(*record, seat), "") << "seat " << seat;
            }
            std::optional<sim::HandRecord> read =
                sim::ExactReplay::readLine(sim::toJsonLine(*record));
            ASSERT_TRUE(read);
            EXPECT_EQ(sim::ExactReplay::check(*read, 0), "");

            sim::HandRecord changed = *record;
            // Collects only seat 0's plays that took nothing; at least two are needed so their
            // cards can be swapped.
            std::vector<sim::Move*> own;
            for (sim::Move& move : changed.moves) {
                if (move.seat == 0 && move.takes.empty()) {
                    own.push_back(&move);
                }
            }
            ASSERT_GE(own.size(), 2U);
            std::swap(own[0]->card, own[1]->card);
            EXPECT_NE(sim::ExactReplay::check(changed, 0), "");
        }
    }
}

TEST(ExactReplay, ChecksSeatZeroOfEveryHandLine) {
    std::optional<sim::HandRecord> record = sim::playHand(0, 77, 1, false);
    ASSERT_TRUE(record);
    const std::string line = sim::toJsonLine(*record);
    std::istringstream in("{\"name\":\"bot\",\"event\":\"playing\"}\n" + line +
                          "\nnot json \"moves\"\n");
    std::ostringstream out;
    EXPECT_FALSE(sim::ExactReplay::checkLines(in, out));
    EXPECT_EQ(out.str(), "line 2: seat 0 played the exact player's choice\n"
                         "line 3: NOT the exact player: not a whole hand\n");
}
