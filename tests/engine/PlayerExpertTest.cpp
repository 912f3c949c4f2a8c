#include "engine/PlayerExpert.h"

#include "ScriptedSeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace engine;
using enginetest::ScriptedEngine;

namespace {

// Small enough for the sanitizer runs, large enough to search for real.
ExpertBudget testBudget() {
    ExpertBudget budget;
    budget.plays = 6000;
    budget.minSamples = 4;
    budget.maxSamples = 40;
    budget.exactCards = 8;
    budget.exactSamples = 6;
    return budget;
}

// Scripted seats everywhere but seat 1, which holds the expert.
class ExpertTable : public ScriptedEngine {
public:
    ExpertTable(const std::array<CardVector, SeatCount>& hands, uint64_t seed) {
        fixedHands = hands;
        seatPlayer(1, new PlayerExpert(seed, testBudget()), "expert");
    }
    PlayerExpert& expert() const { return static_cast<PlayerExpert&>(*getPlayer(1)); }

    // Steps until the expert shows the card it decided on.
    void runToExpertsDecision() {
        for (int steps = 0; steps < 1000 && !expert().shownCard; ++steps) {
            idle(100.0f);
        }
    }
};

// The expert's hand; the other 30 cards are dealt out in an order drawn from
// the given seed, apart from the first card each of seats 3 and 0 leads
// with (the lowest of their hands, so the scripted seats play it).
std::array<CardVector, SeatCount> dealAround(const CardVector& expertHand, unsigned seed) {
    const Card seat3Lead(3, 0);
    const Card seat0Lead(2, 0);
    CardVector rest;
    for (int index = 0; index < DeckSize; ++index) {
        const Card card = cardAt(index);
        if (!Types::contains(expertHand, card) && card != seat3Lead && card != seat0Lead) {
            rest.push_back(card);
        }
    }
    std::mt19937 random(seed);
    std::shuffle(rest.begin(), rest.end(), random);
    std::array<CardVector, SeatCount> hands;
    hands[1] = expertHand;
    hands[3] = {seat3Lead};
    hands[0] = {seat0Lead};
    auto next = rest.begin();
    for (int seat : {0, 2, 3}) {
        while (hands[seat].size() < HandSize) {
            hands[seat].push_back(*next++);
        }
    }
    return hands;
}

} // namespace

TEST(PlayerExpert, DecidesTheSameWhateverTheHiddenHandsHold) {
    const CardVector hand = {Card(0, 1), Card(1, 1), Card(2, 3), Card(0, 4), Card(3, 6),
                             Card(1, 6), Card(0, 7), Card(2, 8), Card(3, 9), Card(1, 2)};
    // Seat 3 leads an ace (dealer 2), seat 0 sweeps it with its own, then
    // the expert decides.
    std::optional<Card> decided;
    CardVector combination;
    for (unsigned hidden : {1u, 2u, 3u, 4u}) {
        ExpertTable table(dealAround(hand, hidden), 99);
        ASSERT_EQ(table.startGame(2, false), 2);
        table.runToExpertsDecision();
        ASSERT_TRUE(table.expert().shownCard) << hidden;
        ASSERT_EQ(table.getPlayer(0)->zirlaCount, 1) << "seat 0 swept the ace";
        if (!decided) {
            decided = table.expert().shownCard;
            combination = table.expert().chosenCombination;
            continue;
        }
        EXPECT_EQ(*table.expert().shownCard, *decided) << "hidden deal " << hidden;
        EXPECT_EQ(table.expert().chosenCombination, combination) << "hidden deal " << hidden;
    }
}

TEST(PlayerExpert, ShowsItsCardAsLongAsTheExactPlayerThenPlaysIt) {
    ExpertTable table(dealAround({Card(0, 1), Card(1, 1), Card(2, 3), Card(0, 4), Card(3, 6),
                                  Card(1, 6), Card(0, 7), Card(2, 8), Card(3, 9), Card(1, 2)},
                                 7),
                      5);
    PlayerExpert& expert = table.expert();
    ASSERT_EQ(table.startGame(2, false), 2);
    table.runToExpertsDecision();
    ASSERT_TRUE(expert.shownCard);
    const Card shown = *expert.shownCard;
    EXPECT_TRUE(Types::contains(expert.hand, shown)) << "the card stays in hand while shown";
    // With 100 ms steps the shown time reaches 2500 ms after the 25th step,
    // so the 26th plays.
    for (int step = 1; step < 26; ++step) {
        ASSERT_EQ(expert.chooseCard(100.0f, table.getTable()), ChooseResult::nothingYet()) << step;
    }
    EXPECT_EQ(expert.chooseCard(100.0f, table.getTable()), ChooseResult::played(shown));
    EXPECT_FALSE(Types::contains(expert.hand, shown));
    EXPECT_FALSE(expert.shownCard);
}

TEST(PlayerExpert, TakesWhatAnyPlayerWouldTake) {
    struct Case {
        const char* what;
        CardVector hand;
        CardVector table;
        CardVector combination;
    } cases[] = {
        // Sweeping the seven of Diamonds beats every other play.
        {"sweep of the seven of Diamonds",
         {Card(1, 6), Card(2, 2), Card(3, 9)},
         {SevenOfDiamonds},
         {Card(1, 6), SevenOfDiamonds}},
        // The seven of Diamonds takes the lone seven rather than lying on
        // the table for the next seat.
        {"the seven of Diamonds kept safe",
         {SevenOfDiamonds, Card(3, 8)},
         {Card(2, 6), Card(1, 1)},
         {SevenOfDiamonds, Card(2, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerExpert expert(1, testBudget());
        expert.init(1, "expert");
        expert.assignCards(c.hand, false);
        CardVector table;
        Types::insertSorted(c.table, table, false);
        ASSERT_EQ(expert.chooseCard(-1.0f, table), ChooseResult::waiting());
        EXPECT_EQ(expert.chosenCombination, c.combination);
        EXPECT_EQ(*expert.shownCard, c.combination.front());
    }
}

TEST(PlayerExpert, SearchEndsAtItsBudgetOrAtTheClockGuard) {
    const CardVector hand = {Card(0, 1), Card(1, 1), Card(2, 3), Card(0, 4), Card(3, 6),
                             Card(1, 6), Card(0, 7), Card(2, 8), Card(3, 9), Card(1, 2)};
    ExpertBudget budget = testBudget();
    budget.plays = 1000000;
    PlayerExpert unlimited(3, budget);
    unlimited.init(1, "expert");
    unlimited.assignCards(hand, false);
    unlimited.chooseCard(-1.0f, {});
    EXPECT_EQ(unlimited.lastSamples(), budget.maxSamples);

    // A clock that moves 10 ms each time it is read, once at the start and
    // once after every sample: the third sample passes 25 ms.
    double now = 0.0;
    PlayerExpert limited(3, budget);
    limited.init(1, "expert");
    limited.assignCards(hand, false);
    limited.setTimeLimit([&now] { return now += 10.0; }, 25.0);
    limited.chooseCard(-1.0f, {});
    EXPECT_EQ(limited.lastSamples(), 3);
    EXPECT_TRUE(Types::contains(hand, *limited.shownCard));

    // Late in a hand every sample is searched exactly, until the positions
    // searched reach the budget's.
    budget.exactNodes = 1;
    PlayerExpert late(3, budget);
    late.init(1, "expert");
    late.assignCards({Card(0, 1), Card(2, 6)}, false);
    late.chooseCard(-1.0f, {Card(1, 3), Card(3, 4)});
    EXPECT_EQ(late.lastSamples(), 1);
    EXPECT_GT(late.lastExactNodes(), 1);
}
