#include "engine/PlayerExpert.h"

#include "ScriptedSeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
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

CardVector cardsIn(CardMask mask) {
    CardVector cards;
    for (int index = 0; index < DeckSize; ++index) {
        if ((mask >> index) & 1u) {
            cards.push_back(cardAt(index));
        }
    }
    return cards;
}

// A whole hand from a shuffled deal, seat 0 leading, every seat playing by
// the search's rule of thumb: what each play was and the table before it.
struct PlayedHand {
    struct Play {
        int seat;
        Card card;
        CardVector combination;
        CardVector tableBefore;
        CardVector tableAfter;
        // Every hand just before the play.
        std::array<CardMask, SeatCount> hands;
    };

    explicit PlayedHand(unsigned seed) {
        std::vector<int> deck(DeckSize);
        for (int i = 0; i < DeckSize; ++i) {
            deck[i] = i;
        }
        std::mt19937 random(seed);
        std::shuffle(deck.begin(), deck.end(), random);
        HandState state;
        for (int i = 0; i < DeckSize; ++i) {
            state.hands[i % SeatCount] |= CardMask{1} << deck[i];
        }
        for (int seat = 0; seat < SeatCount; ++seat) {
            deal[seat] = cardsIn(state.hands[seat]);
        }
        state.cardsLeft = DeckSize;
        ExpertSearch rule(ExpertBudget{});
        while (!state.over()) {
            Play play{state.seat, Card(), {}, cardsIn(state.table), {}, state.hands};
            const HandMove move = rule.rolloutMove(state);
            play.card = cardAt(move.card);
            if (move.takes != 0) {
                play.combination = {play.card};
                Types::appendCards(play.combination, cardsIn(move.takes));
            }
            state.play(move);
            play.tableAfter = cardsIn(state.table);
            plays.push_back(play);
        }
    }

    std::array<CardVector, SeatCount> deal;
    std::vector<Play> plays;
};

// What a player decided at one turn: the card shown and what it takes.
struct Decision {
    Card card;
    CardVector combination;
    bool operator==(const Decision&) const = default;
};

// The hands really held at the table, for a player that peeks at them.
using TrueHands = std::array<CardMask, SeatCount>;
using PlayerMaker = std::function<std::unique_ptr<PlayerExpert>(const TrueHands*)>;

// A fresh player in seat 1 hears every play of the hand before play
// `index` (its own included) and decides; `truth` is what the other seats
// really hold then.
Decision decisionAt(const PlayedHand& hand, std::size_t index, const TrueHands& truth,
                    const PlayerMaker& make, int64_t* exactNodes = nullptr) {
    std::unique_ptr<PlayerExpert> player = make(&truth);
    player->init(1, "expert");
    player->assignCards(hand.deal[1], false);
    for (std::size_t k = 0; k < index; ++k) {
        const PlayedHand::Play& play = hand.plays[k];
        if (play.seat == 1) {
            Types::removeCards(player->hand, {play.card});
        }
        player->cardPlayed(play.combination, play.tableAfter, play.seat,
                           static_cast<int>(k / SeatCount) + 1);
    }
    player->chooseCard(-1.0f, hand.plays[index].tableBefore);
    if (exactNodes != nullptr) {
        *exactNodes += player->lastExactNodes();
    }
    return {*player->shownCard, player->chosenCombination};
}

// The other seats' unplayed cards dealt out again, as many to each as it
// holds: the same public information with other hidden hands.
TrueHands otherHiddenHands(const TrueHands& truth, std::mt19937& random) {
    std::vector<int> hidden;
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (CardMask cards = seat == 1 ? 0 : truth[seat]; cards != 0; cards &= cards - 1) {
            hidden.push_back(std::countr_zero(cards));
        }
    }
    std::shuffle(hidden.begin(), hidden.end(), random);
    TrueHands other{};
    other[1] = truth[1];
    std::size_t next = 0;
    for (int seat : {0, 2, 3}) {
        for (int k = 0; k < std::popcount(truth[seat]); ++k) {
            other[seat] |= CardMask{1} << hidden[next++];
        }
    }
    return other;
}

// Every decision of seat 1 over the hand, asked again with the hidden
// hands dealt otherwise three times: the first turn at which any answer
// differs, or -1 when none does.
int firstDishonestTurn(const PlayedHand& hand, const PlayerMaker& make, int64_t& exactNodes) {
    std::mt19937 random(77);
    for (std::size_t index = 0; index < hand.plays.size(); ++index) {
        const PlayedHand::Play& play = hand.plays[index];
        if (play.seat != 1) {
            continue;
        }
        const Decision real = decisionAt(hand, index, play.hands, make, &exactNodes);
        for (int other = 0; other < 3; ++other) {
            const TrueHands hands = otherHiddenHands(play.hands, random);
            if (decisionAt(hand, index, hands, make) != real) {
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

// The expert that peeks at the hidden hands once 20 cards have been played:
// its first decisions are honest, its later ones are not.
class LateCheat : public PlayerExpert {
public:
    LateCheat(const TrueHands* truth, uint64_t seed)
        : PlayerExpert(seed, testBudget()), truth(truth) {}

protected:
    HandState knownPosition(const CardVector& table) const override {
        HandState position = PlayerExpert::knownPosition(table);
        if (cardsPlayed() < 20) {
            return position;
        }
        position.hands = *truth;
        position.cardsLeft = 0;
        for (CardMask cards : *truth) {
            position.cardsLeft += std::popcount(cards);
        }
        return position;
    }

private:
    const TrueHands* truth;
};

} // namespace

// Honest over whole hands: at every turn, down to the exact search of the
// last rounds, the decision depends only on what the seat may know. A player
// that peeks late in the hand fails the same check.
TEST(PlayerExpert, EveryDecisionOfAHandIgnoresTheHiddenHands) {
    const PlayerMaker honest = [](const TrueHands*) {
        return std::make_unique<PlayerExpert>(31, testBudget());
    };
    const PlayerMaker cheat = [](const TrueHands* truth) {
        return std::make_unique<LateCheat>(truth, 31);
    };
    for (unsigned seed : {3u, 8u}) {
        SCOPED_TRACE(testing::Message() << "deal " << seed);
        const PlayedHand hand(seed);
        int64_t exactNodes = 0;
        EXPECT_EQ(firstDishonestTurn(hand, honest, exactNodes), -1);
        EXPECT_GT(exactNodes, 0) << "the last decisions went through the exact search";
        int64_t unused = 0;
        EXPECT_GE(firstDishonestTurn(hand, cheat, unused), 20) << "a late cheat is caught late";
    }
}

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
    budget.threads = 1;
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
