#include "engine/Types.h"

#include "ScriptedSeats.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::cardsOf;

namespace {

// A pile of count cards: Diamonds from the ace up (at most six, so never the
// seven), then cards of the other suits.
CardVector pile(int count, int diamondCount) {
    CardVector cards;
    for (int value = 0; value < diamondCount; ++value) {
        cards.push_back(Card(0, value));
    }
    for (int i = 0; static_cast<int>(cards.size()) < count; ++i) {
        cards.push_back(Card(1 + i / ValueCount, i % ValueCount));
    }
    return cards;
}

} // namespace

TEST(TypesScoring, CardsAndDiamondsPointsNeedMoreThanHalf) {
    struct Case {
        int cards, diamonds, sweeps;
        int cardsPoint, diamondsPoint, points;
    } cases[] = {
        {20, 5, 0, 0, 0, 0}, // 20 to 20 and 5 to 5: nobody gets either point
        {21, 5, 0, 1, 0, 1}, // 21 to 19 wins the cards point
        {19, 6, 0, 0, 1, 1}, // 6 Diamonds win the Diamonds point
        {22, 6, 3, 1, 1, 5}, // sweeps add one each
    };
    for (const Case& c : cases) {
        ScoreRecord record;
        const int points = Types::scoreTeam(c.sweeps, pile(c.cards, c.diamonds), record);
        SCOPED_TRACE(testing::Message() << c.cards << " cards, " << c.diamonds << " Diamonds");
        EXPECT_EQ(record.cards, c.cards);
        EXPECT_EQ(record.diamonds, c.diamonds);
        EXPECT_EQ(record.cardsPoint, c.cardsPoint);
        EXPECT_EQ(record.diamondsPoint, c.diamondsPoint);
        EXPECT_EQ(record.sweeps, c.sweeps);
        EXPECT_FALSE(record.sevenOfDiamonds);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(record.primieraPoint, 0) << "the primiera point needs both teams";
    }
}

TEST(TypesScoring, SevenOfDiamondsCountsOnItsOwn) {
    ScoreRecord record;
    EXPECT_EQ(Types::scoreTeam(0, {SevenOfDiamonds}, record), 1);
    EXPECT_TRUE(record.sevenOfDiamonds);
    EXPECT_EQ(record.diamonds, 1);
}

TEST(TypesScoring, PrimieraTakesTheBestCardOfEachSuit) {
    struct Case {
        CardVector cards;
        std::array<int, 4> best;
        int total;
    } cases[] = {
        {cardsOf(2, {0, 5, 6}), {-1, -1, 6, -1}, 21}, // seven over six and ace
        {cardsOf(1, {0, 4}), {-1, 0, -1, -1}, 16},    // ace over five
        {cardsOf(3, {7, 9, 8}), {-1, -1, -1, 9}, 10}, // figures: the highest, 10
        {cardsOf(0, {1, 2}), {2, -1, -1, -1}, 13},    // three over two
        {{Card(0, 5), Card(1, 3), Card(2, 1), Card(3, 7)}, {5, 3, 1, 7}, 18 + 14 + 12 + 10},
        {{}, {-1, -1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        ScoreRecord record;
        Types::addPrimiera(c.cards, record);
        EXPECT_EQ(record.primieraBest, c.best);
        EXPECT_EQ(record.primieraTotal, c.total);
    }
}
