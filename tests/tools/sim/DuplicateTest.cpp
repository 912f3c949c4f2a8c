/*
 * Tests duplicate scoring: the running game to 11, the tally that scores each player over a deal
 * and its swapped replay, the mean with its 95% interval, and what runSimulation writes in
 * duplicate mode. handOf builds a HandRecord holding only the two team totals, which is all the
 * tally test reads.
 */
#include "tools/sim/Duplicate.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace sim;

namespace {

HandRecord handOf(int team1, int team2) {
    HandRecord hand;
    hand.team1.total = team1;
    hand.team2.total = team2;
    return hand;
}

} // namespace

// addHand adds a hand's points and returns the winning team index, or -1 while nobody has won. In
// the level case both teams reach 11 (6+5 and 5+6), so play goes on until 12 beats 11. After a win
// the scores restart, so 3+0 against 4+7 gives team 1 its 11.
TEST(Duplicate, GameTo11NeedsElevenAndTheLead) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> hands;
        std::vector<int> winners;
    } cases[] = {
        {"eleven reached", {{5, 3}, {6, 2}}, {-1, 0}},
        {"more than eleven, team 2", {{2, 9}, {1, 4}}, {-1, 1}},
        {"level at 11: played on", {{6, 5}, {5, 6}, {1, 0}}, {-1, -1, 0}},
        {"a new game after a win", {{11, 0}, {3, 4}, {0, 7}}, {0, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameTo11 game;
        for (std::size_t i = 0; i < c.hands.size(); ++i) {
            EXPECT_EQ(game.addHand(c.hands[i][0], c.hands[i][1]), c.winners[i]) << i;
        }
    }
}

TEST(Duplicate, EachPlayerScoresWithBothTeamsHands) {
    DuplicateTally tally;
    // Straight, player 1 holds team 1; swapped, team 2.
    tally.addDeal(handOf(7, 1), handOf(2, 5));
    EXPECT_EQ(tally.points[0], std::vector<double>{6.0});
    EXPECT_EQ(tally.points[1], std::vector<double>{1.5});
    // Scores carry over from the first deal, with one game for the straight order and one for the
    // swapped order. Straight gives 7 + 4 = 11 against 1 + 0; swapped gives 2 + 11 = 13 against 5
    // + 1.
    tally.addDeal(handOf(4, 0), handOf(11, 1));
    // Straight: player 1 reaches 11; swapped: player 2 (team 1) reaches 13.
    EXPECT_EQ(tally.gamesWon, (std::array<int, 2>{1, 1}));
}

TEST(Duplicate, IntervalIsTheNormalOneOverTheMean) {
    // An empty sample gives mean 0, and a single value gives an interval of zero width at that
    // value.
    const MeanInterval none = meanWithInterval({});
    EXPECT_EQ(none.mean, 0.0);
    const MeanInterval one = meanWithInterval({3.0});
    EXPECT_EQ(one.low, 3.0);
    EXPECT_EQ(one.high, 3.0);
    // Mean 2, sample deviation 1, four values: 1.96 / 2 either side.
    const MeanInterval four = meanWithInterval({1.0, 1.0, 3.0, 3.0});
    EXPECT_DOUBLE_EQ(four.mean, 2.0);
    // The squared deviations from 2 sum to 4, so the sample variance is 4 / 3. The half-width is
    // 1.959964 times its square root, divided by the root of 4.
    EXPECT_NEAR(four.high - four.mean, 1.959964 * std::sqrt(4.0 / 3.0) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(four.mean - four.low, four.high - four.mean);
}

TEST(Duplicate, SummaryNamesBothPlayersAndTheirPoints) {
    SimOptions options;
    options.hands = 3;
    options.duplicate = true;
    options.lineup = {{PlayerKind::Expert, PlayerKind::Ia}, 2000, {}, false};
    std::ostringstream out;
    // Duplicate mode plays each of the three deals twice, which is why the summary must report 6
    // hands.
    ASSERT_TRUE(runSimulation(options, 40, out));
    const std::string summary = out.str();
    for (const char* line :
         {"duplicate of 3 deals from seed 40", "player 1 (expert): ", "player 2 (ia): ",
          "player 1 less player 2: ", "points per hand, 95% CI ", "games to 11: ", "6 hands in "}) {
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    }

    // The same exact player on both sides scores alike on every deal.
    options.lineup = {};
    options.json = true;
    std::ostringstream lines;
    ASSERT_TRUE(runSimulation(options, 40, lines));
    std::istringstream in(lines.str());
    std::string line;
    int deals = 0;
    for (; std::getline(in, line); ++deals) {
        const auto first = line.find("\"player1\":[");
        const auto second = line.find("\"player2\":[");
        ASSERT_NE(first, std::string::npos) << line;
        ASSERT_NE(second, std::string::npos) << line;
        // 11 is the length of "player1":[ including its quotes, so each substring is the text
        // between that bracket and the next ].
        const std::string a = line.substr(first + 11, line.find(']', first) - first - 11);
        const std::string b = line.substr(second + 11, line.find(']', second) - second - 11);
        EXPECT_EQ(a.substr(0, a.find(',')), b.substr(b.find(',') + 1)) << line;
        EXPECT_EQ(a.substr(a.find(',') + 1), b.substr(0, b.find(','))) << line;
    }
    EXPECT_EQ(deals, 3);
}
