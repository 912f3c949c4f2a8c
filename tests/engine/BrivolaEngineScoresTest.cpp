/*
 * Checks how the engine turns each team's captured cards and sweeps into a score record, and how
 * gameWinner settles a game from the two totals. Each test fills the seats' captures directly
 * through capture, calls computeScores, then reads both teams' records. Across the tests the
 * expectations fix suit 0 as Diamonds and value 6 as the seven.
 */
#include "engine/BrivolaEngine.h"

#include "ScriptedSeats.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::cardsOf;
using enginetest::ScriptedEngine;

namespace {

// Gives each team its captures; seats 0 and 1 hold them, their partners
// only their sweeps.
void capture(ScriptedEngine& engine, const CardVector& team1, const CardVector& team2,
             int team1Sweeps = 0) {
    engine.getPlayer(0)->takenCards = team1;
    engine.getPlayer(1)->takenCards = team2;
    // Halving puts the odd sweep on seat 2: 1 sweep gives seat 0 none and seat 2 one, 3 give 1 and
    // 2, so the record must add both partners' counts.
    engine.getPlayer(0)->zirlaCount = team1Sweeps / 2;
    engine.getPlayer(2)->zirlaCount = team1Sweeps - team1Sweeps / 2;
}

CardVector joined(std::initializer_list<CardVector> parts) {
    CardVector all;
    for (const CardVector& part : parts) {
        // Parts are appended in the order given, so the pile keeps that order.
        Types::appendCards(all, part);
    }
    return all;
}

} // namespace

TEST(BrivolaEngineScores, HandWorthSixToTheTeamThatTookEverything) {
    ScriptedEngine engine;
    // 22 cards with 6 Diamonds and the seven of Diamonds, primiera 63 to 57,
    // and one sweep by each partner.
    capture(engine,
            joined({cardsOf(0, {0, 1, 2, 3, 4, 6}), cardsOf(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                    cardsOf(3, {0, 1, 2, 3, 4, 6})}),
            joined({cardsOf(0, {5, 7, 8, 9}), cardsOf(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                    cardsOf(3, {5, 7, 8, 9})}),
            2);
    // Six points for team 1: cards 22 to 18, Diamonds 6 to 4, primiera, the seven of Diamonds and
    // two sweeps. Team 1 holds no suit 2 and team 2 no suit 1, yet the totals are still compared,
    // 21+21+21 against 18+21+18.
    engine.computeScores();

    const ScoreRecord& team1 = engine.getTeam1Score();
    const ScoreRecord& team2 = engine.getTeam2Score();
    EXPECT_EQ(team1.cards, 22);
    EXPECT_EQ(team1.diamonds, 6);
    EXPECT_EQ(team1.primieraTotal, 63);
    EXPECT_EQ(team2.primieraTotal, 57);
    EXPECT_EQ(team1.primieraPoint, 1);
    EXPECT_TRUE(team1.sevenOfDiamonds);
    EXPECT_EQ(team1.sweeps, 2) << "both partners' sweeps";
    EXPECT_EQ(team1.total, 6);
    EXPECT_EQ(team2.cards, 18);
    EXPECT_EQ(team2.primieraPoint, 0);
    EXPECT_EQ(team2.total, 0);
}

TEST(BrivolaEngineScores, EqualPrimieraGivesNobodyThePoint) {
    ScriptedEngine engine;
    // 20 cards and 5 Diamonds each; each team has two sevens and two sixes.
    const CardVector low = {Card(0, 0), Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 6)};
    const CardVector high = {Card(0, 4), Card(0, 5), Card(0, 7), Card(0, 8), Card(0, 9)};
    auto inSuit = [](CardVector cards, int suit) {
        for (Card& card : cards) {
            card.suit = suit;
        }
        return cards;
    };
    // Team 1 holds the seven-bearing low set in suits 0 and 2, team 2 in suits 1 and 3, so each
    // has 20 cards, 5 Diamonds and a primiera of 78.
    capture(engine, joined({low, inSuit(high, 1), inSuit(low, 2), inSuit(high, 3)}),
            joined({high, inSuit(low, 1), inSuit(high, 2), inSuit(low, 3)}));
    engine.computeScores();

    const ScoreRecord& team1 = engine.getTeam1Score();
    const ScoreRecord& team2 = engine.getTeam2Score();
    EXPECT_EQ(team1.primieraTotal, 21 + 18 + 21 + 18);
    ASSERT_EQ(team1.primieraTotal, team2.primieraTotal);
    EXPECT_EQ(team1.primieraPoint, 0);
    EXPECT_EQ(team2.primieraPoint, 0);
    EXPECT_EQ(team1.cardsPoint + team2.cardsPoint, 0) << "20 to 20";
    EXPECT_EQ(team1.diamondsPoint + team2.diamondsPoint, 0) << "5 to 5";
    EXPECT_EQ(team1.total, 1) << "the seven of Diamonds alone";
    EXPECT_EQ(team2.total, 0);
}

TEST(BrivolaEngineScores, ComputingTwiceGivesTheSameRecords) {
    ScriptedEngine engine;
    capture(engine, cardsOf(0, {0, 1, 2, 3, 4, 5, 6}), cardsOf(1, {6}), 1);
    engine.computeScores();
    const ScoreRecord first = engine.getTeam1Score();
    // A second call must rebuild the records rather than add to them: Diamonds stays 7, not 14.
    engine.computeScores();
    EXPECT_EQ(engine.getTeam1Score(), first);
    EXPECT_EQ(first.diamonds, 7);
}

TEST(GameWinner, TheHigherTotalAtTheTargetWinsAndTiesPlayOn) {
    struct Case {
        int target;
        int team1;
        int team2;
        int winner;
    };
    // With a target of 11 a team must reach it and lead: 10:10 and 12:12 give 0, and 15:17 goes to
    // team 2. A target of 0 or below gives no winner even at 40:12.
    const Case cases[] = {
        {11, 11, 10, 1}, {11, 10, 11, 2}, {11, 10, 10, 0}, {11, 12, 12, 0}, {11, 15, 17, 2},
        {11, 3, 30, 2},  {16, 15, 15, 0}, {21, 21, 0, 1},  {0, 40, 12, 0},  {-5, 40, 12, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::gameWinner(c.target, c.team1, c.team2), c.winner)
            << c.target << " " << c.team1 << ":" << c.team2;
    }
}
