#include "engine/PlayerIA.h"

#include "msg/Bus.h"
#include "msg/Connection.h"
#include "msg/Obj.h"
#include "msg/RemoteObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>

using namespace engine;

namespace {

std::unique_ptr<PlayerIA> seated(int seat, const CardVector& hand, bool decreasing = false) {
    auto player = std::make_unique<PlayerIA>();
    player->init(seat, "Bot" + std::to_string(seat));
    player->assignCards(hand, decreasing);
    return player;
}

CardVector sorted(const CardVector& cards, bool decreasing = false) {
    CardVector out;
    Types::insertSorted(cards, out, decreasing);
    return out;
}

// Runs a whole turn with steps of 2500 ms: the decision, then the play.
ChooseResult playTurn(PlayerIA& player, const CardVector& table) {
    player.chooseCard(-1.0f, table);
    ChooseResult result = player.chooseCard(2500.0f, table);
    return result.isPlayed() ? result : player.chooseCard(2500.0f, table);
}

// The bytes a remote object writes, kept for inspection.
class RecordingConnection : public msg::Connection {
public:
    int WriteStr(const char* text) override {
        bytes += text;
        bytes += "\r\n";
        return static_cast<int>(std::char_traits<char>::length(text)) + 2;
    }
    int WriteBin(const void* block, int length) override {
        bytes.append(static_cast<const char*>(block), static_cast<std::size_t>(length));
        return length;
    }
    int ReadStr(char*, int) override { return -1; }
    int ReadNBin(void*, int) override { return -1; }

    std::string bytes;
};

std::string wireInt(int32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
    }
    return out;
}

std::string wireCards(const CardVector& cards) {
    std::string out;
    for (const Card& card : cards) {
        out += wireInt(card.suit) + wireInt(card.value);
    }
    return out;
}

} // namespace

TEST(PlayerIA, ShowsItsCardThenPlaysItOnce2500msAreAddedUp) {
    struct Case {
        float step;
        int stepsToPlay;
    };
    // With 100 ms steps the time reaches 2500 after the 25th step, so the
    // 26th plays.
    for (Case c : {Case{100.0f, 26}, Case{1000.0f, 4}, Case{2500.0f, 2}, Case{2499.5f, 3}}) {
        SCOPED_TRACE(c.step);
        auto player = seated(1, {Card(1, 0), Card(2, 9), Card(3, 4)});
        const CardVector table{Card(2, 3)};

        EXPECT_EQ(player->chooseCard(-1.0f, table), ChooseResult::waiting());
        ASSERT_TRUE(player->shownCard);
        const Card shown = *player->shownCard;
        EXPECT_TRUE(Types::contains(player->hand, shown)) << "the card stays in hand while shown";
        CardVector visible;
        EXPECT_EQ(player->getVisibleCards(visible), 3);
        EXPECT_EQ(visible, CardVector{shown});

        for (int step = 1; step < c.stepsToPlay; ++step) {
            ASSERT_EQ(player->chooseCard(c.step, table), ChooseResult::nothingYet()) << step;
            ASSERT_TRUE(player->shownCard);
        }
        EXPECT_EQ(player->chooseCard(c.step, table), ChooseResult::played(shown));
        EXPECT_FALSE(player->shownCard);
        EXPECT_FALSE(Types::contains(player->hand, shown));
        EXPECT_EQ(player->getVisibleCards(visible), 2);
        EXPECT_TRUE(visible.empty());
    }
}

TEST(PlayerIA, ShowsNothingWithAnEmptyHand) {
    auto player = seated(1, {});
    EXPECT_EQ(player->chooseCard(-1.0f, {Card(1, 1)}), ChooseResult::nothingYet());
    EXPECT_FALSE(player->shownCard);
    EXPECT_EQ(player->chooseCard(2500.0f, {Card(1, 1)}), ChooseResult::nothingYet());
    EXPECT_EQ(player->chooseCard(2500.0f, {Card(1, 1)}), ChooseResult::nothingYet());
}

TEST(PlayerIA, SendsNoCardChoicedOffline) {
    msg::Obj own, relay, controller;
    ASSERT_TRUE(own.init("Bot1"));
    ASSERT_TRUE(relay.init("Bot"));
    ASSERT_TRUE(controller.init("MainGame"));
    auto player = seated(1, {Card(1, 4), Card(2, 7)});

    EXPECT_TRUE(playTurn(*player, {Card(3, 4)}).isPlayed());
    EXPECT_FALSE(player->remoteMailbox);
    EXPECT_EQ(own.getMessage(), nullptr);
    EXPECT_EQ(relay.getMessage(), nullptr);
    EXPECT_EQ(controller.getMessage(), nullptr);
}

TEST(PlayerIA, AnnouncesItsPlayOnItsRemoteObject) {
    struct Case {
        CardVector table;
        CardVector move;
    };
    // A five takes the five on the table: the move is the combination. On a
    // seven nothing is taken: the move is the card alone.
    for (const Case& c :
         {Case{{Card(2, 4)}, {Card(1, 4), Card(2, 4)}}, Case{{Card(2, 6)}, {Card(1, 4)}}}) {
        SCOPED_TRACE(c.move.size());
        RecordingConnection wire;
        PlayerIA player;
        ASSERT_TRUE(player.initRemote(2, "PlayerIA_2", &wire));
        EXPECT_EQ(player.id, 2);
        EXPECT_EQ(player.name, "PlayerIA_2");
        player.assignCards({Card(1, 4)}, false);

        EXPECT_TRUE(playTurn(player, c.table).isPlayed());
        const std::string data = wireCards(c.move);
        EXPECT_EQ(wire.bytes, "CARD_CHOICED\r\nPlayerIA_2\r\nPlayerIA_2\r\n" +
                                  wireInt(static_cast<int32_t>(data.size())) + data);
    }
}

TEST(PlayerIA, InitRemoteFailsWithoutAConnection) {
    PlayerIA player;
    EXPECT_FALSE(player.initRemote(3, "PlayerIA_3", nullptr));
    EXPECT_TRUE(player.name.empty()) << "the player's own init is not run";
    // The remote object is created and kept, registered under the name but
    // bound to nothing; a play still goes through and announces nothing.
    ASSERT_TRUE(player.remoteMailbox);
    EXPECT_EQ(msg::find("PlayerIA_3"), static_cast<msg::Obj*>(player.remoteMailbox.get()));
    player.assignCards({Card(1, 4)}, false);
    EXPECT_EQ(playTurn(player, {Card(2, 6)}), ChooseResult::played(Card(1, 4)));
    EXPECT_EQ(player.remoteMailbox->getMessage(), nullptr);
}

TEST(PlayerIA, TieAmongCapturesGoesToTheLaterCombination) {
    // A five on faces 1, 2, 3, 4 of other suits: both sets take three cards
    // and leave two cards adding up to 5 (no seven or six can take them), so
    // they score the same; the later set in capture order wins.
    for (bool decreasing : {false, true}) {
        SCOPED_TRACE(decreasing);
        auto player = seated(1, {Card(1, 4)}, decreasing);
        const CardVector table =
            sorted({Card(1, 0), Card(2, 1), Card(3, 2), Card(2, 3)}, decreasing);
        CombinationList combinations;
        ASSERT_EQ(Types::findCombinations(Card(1, 4), table, combinations), 2);

        EXPECT_TRUE(playTurn(*player, table).isPlayed());
        EXPECT_EQ(player->chosenCombination, combinations[1]);
    }
}

TEST(PlayerIA, TieAmongCardsToPutDownGoesToTheLaterCard) {
    // Two threes of suits other than Diamonds on an empty table score alike;
    // the later one in hand order is put down.
    for (bool decreasing : {false, true}) {
        SCOPED_TRACE(decreasing);
        auto player = seated(2, {Card(1, 2), Card(3, 2)}, decreasing);
        const Card later = player->hand.back();

        EXPECT_EQ(playTurn(*player, {}), ChooseResult::played(later));
        EXPECT_TRUE(player->chosenCombination.empty());
    }
}

TEST(PlayerIA, ChoosesTheBestScoredPlay) {
    struct Case {
        const char* what;
        CardVector hand;
        CardVector table;
        std::function<void(PlayerIA&)> remember;
        Card card;
        CardVector combination;
    };
    const auto nothing = [](PlayerIA&) {};
    // Scores below: the low-card preference -0.0001 x face comes first; "left"
    // is the table after the play; "n unseen" is 4 - countAccounted.
    const Case cases[] = {
        // ace:  -0.0001 - 1/21 + sum 1 (0.001 - 0.4 x 3 unseen aces) = -1.246719
        // king: -0.0010 - 1/21 + sum 10 (0.010 - 0.4 x 3)            = -1.238619
        {"a king is safer to put down than an ace",
         {Card(1, 0), Card(1, 9)},
         {},
         nothing,
         Card(1, 9),
         {}},
        // five: -0.0005 - 1/21 + sum 7 (0.007 - 0.4 x 4) + a seven takes
        //       2 + 5 (-4 x 0.2, seven of Diamonds unseen -0.8)        = -3.241119
        // nine: -0.0009 - 1/21, sum 11 leaves no risk                   = -0.048519
        {"a nine rather than a five that opens the table to a seven",
         {Card(1, 4), Card(3, 8)},
         {Card(2, 1)},
         nothing,
         Card(3, 8),
         {}},
        // seven takes seven: -0.0007 + 2/21 + sevens 0.4 + 0.4, left the
        //   three of Diamonds (0.003 - 0.4 x 2: one in hand)           = 0.097538
        // three takes the three of Diamonds: -0.0003 + 2/21 + 1/6, left
        //   the seven (0.007 - 0.4 x 2) and a seven takes it (-2 x 0.4,
        //   seven of Diamonds unseen -0.8)                              = -2.131395
        {"the seven is taken rather than the three of Diamonds",
         {Card(2, 6), Card(1, 2)},
         sorted({Card(1, 6), Card(0, 2)}),
         nothing,
         Card(2, 6),
         {Card(2, 6), Card(1, 6)}},
        // ace takes ace: -0.0001 + 2/21, left the nine (0.009 - 0.4 x 3) = -1.095862
        // five put down: -0.0005 - 1/21, sum 15, a six takes 1 + 5
        //   (-4 x 0.18)                                                 = -0.768119
        {"putting down beats a capture that leaves a single card",
         {Card(1, 0), Card(2, 4)},
         sorted({Card(3, 0), Card(1, 8)}),
         nothing,
         Card(2, 4),
         {}},
        // seven takes seven: -0.0007 + 2/21 + sevens 0.4 + 0.4, left 3 + 4
        //   (0.007 - 0.4 x 4: the seven played is out of the hand) and a
        //   seven takes 3 + 4 (-4 x 0.2 - 0.8)                          = -2.298462
        // queen put down: -0.0009 - 1/21, sum 23; a seven takes the seven
        //   (-(4 - 2) x 0.4 - 0.8), a figure of face 10 takes 3 + 7 (-0.2) = -1.848519
        {"a seven is kept back rather than leaving a sum of seven",
         {Card(2, 6), Card(1, 8)},
         sorted({Card(1, 6), Card(2, 2), Card(3, 3)}),
         nothing,
         Card(1, 8),
         {}},
        // The next seat showed it lacks aces (no risk on the ace left) and
        // four sevens are held in ownNotable (no six risk). Sevens
        // accounted: seenNotable 2 + seenSinceLastTurn 2 = 4.
        // ace takes ace: -0.0001 + 2/21 + sum 1 (0.001)                 = 0.096138
        // five put down: -0.0005 - 1/21 + sum 7 (0.007 - 0.4 x 0)       = -0.041119
        {"with every seven accounted for, the capture wins",
         {Card(3, 0), Card(2, 4)},
         sorted({Card(1, 0), Card(2, 0)}),
         [](PlayerIA& p) {
             p.ownNotable = {Card(0, 6), Card(0, 6), Card(1, 6), Card(2, 6)};
             p.nextLacks = {Card(0, 0)};
             p.seenNotable = {Card(0, 6), Card(1, 6)};
             p.seenSinceLastTurn = {Card(2, 6), Card(3, 6)};
         },
         Card(3, 0),
         {Card(3, 0), Card(2, 0)}},
        // The same with the seven of Diamonds remembered twice: 5 sevens
        // accounted, 4 - 5 = -1 unseen, and the sum of 7 turns into a bonus.
        // five put down: -0.0005 - 1/21 + (0.007 - 0.4 x -1)            = 0.358881
        {"a seven counted twice makes the sum of seven look safe",
         {Card(3, 0), Card(2, 4)},
         sorted({Card(1, 0), Card(2, 0)}),
         [](PlayerIA& p) {
             p.ownNotable = {Card(0, 6), Card(0, 6), Card(1, 6), Card(2, 6)};
             p.nextLacks = {Card(0, 0)};
             p.seenNotable = {Card(0, 6), Card(0, 6), Card(1, 6)};
             p.seenSinceLastTurn = {Card(2, 6), Card(3, 6)};
         },
         Card(2, 4),
         {}},
        // A king on ace of Diamonds, 2, 4, 4 of Diamonds, 6, 7, 7, 8, a six
        // remembered. 1 + 2 + 7 and 2 + 4 + 4 both take four cards with one
        // Diamond: -0.001 + (4/21 + 1/6) = 0.356142879 in single precision.
        // with a seven: + 0.4 = 0.756142855; left 4 4 6 7 8: -3 x 0.4 - 0.8
        //   - 2 x 0.18 (a six on the table, one remembered) = -2.3599999,
        //   so -1.60385704
        // 2 + 4 + 4: left ace 6 7 7 8: -2 x 0.4 - 0.8 - 2 x 0.18
        //   = -1.96000004, so -1.60385716
        // Equal in decimals; step by step the capture of a seven is one unit
        // higher (with float weights, 0.0001f x 10 and 0.4f x 3, the other
        // would be), and of its two sevens the later wins the tie.
        {"a decimal tie settled by single-precision steps",
         {Card(1, 9)},
         sorted({Card(0, 0), Card(3, 1), Card(1, 3), Card(0, 3), Card(1, 5), Card(3, 6), Card(2, 6),
                 Card(3, 7)}),
         [](PlayerIA& p) { p.seenNotable = {Card(3, 5)}; },
         Card(1, 9),
         {Card(1, 9), Card(0, 0), Card(3, 1), Card(2, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = seated(1, c.hand);
        c.remember(*player);
        EXPECT_EQ(playTurn(*player, c.table), ChooseResult::played(c.card));
        EXPECT_EQ(player->chosenCombination, c.combination);
        EXPECT_EQ(player->hand.size(), c.hand.size() - 1);
    }
}

namespace {

// A position for one score term: the hand, the table and what the player
// remembers. Values are compared bit for bit: each step of a term adds a
// decimal weight times a count and rounds once to single precision, so the
// expected values below are the decimal results rounded to single precision
// (0.001 x 5 gives 0.005f, where 0.001f x 5 would give one unit more in the
// last place).
struct TermCase {
    const char* what;
    CardVector hand;
    CardVector table;
    std::function<void(PlayerIA&)> remember;
    float value;
};

const auto remembersNothing = [](PlayerIA&) {};

template <std::size_t N>
void expectTerm(const TermCase (&cases)[N], float (PlayerIA::*term)(const CardVector&) const) {
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = seated(1, c.hand);
        c.remember(*player);
        EXPECT_EQ(((*player).*term)(c.table), c.value);
    }
}

} // namespace

TEST(PlayerIA, SevenRiskWeighsTheSevensAndSixesThatCouldTake) {
    // "a7" is countAccounted(table, seven); w is 0.4 with a seven on the
    // table, else 0.2.
    const TermCase cases[] = {
        // a7 = 2: -(4 - 2) x 0.4 - 0.8 (seven of Diamonds unseen)
        {"a seven on the table, another in hand",
         {Card(2, 6)},
         {Card(1, 6)},
         remembersNothing,
         -1.6f},
        // -(4 - 1) x 0.4 - 0.8, and a figure of face 8 takes 7 + 1: -0.2
        {"a seven and an ace", {}, sorted({Card(2, 0), Card(1, 6)}), remembersNothing, -2.2f},
        // -0.5 (the next seat holds a seven), -(4 - (1 - 1)) x 0.4, -0.8, -0.2
        {"a seven and an ace, a seven believed held next",
         {},
         sorted({Card(2, 0), Card(1, 6)}),
         [](PlayerIA& p) { p.nextHolds = {Card(0, 6)}; },
         -3.1f},
        // 2 + 5 = 7; a7 = 1, the seven of Diamonds seen: -(4 - 1) x 0.2
        {"a sum of seven, the seven of Diamonds seen",
         {},
         sorted({Card(2, 1), Card(1, 4)}),
         [](PlayerIA& p) { p.seenNotable = {Card(0, 6)}; },
         -0.6f},
        // The seven of Diamonds counts as open while it lies on the table:
        // -(4 - 1) x 0.4 - 0.8
        {"the seven of Diamonds on the table", {}, {Card(0, 6)}, remembersNothing, -2.0f},
        {"every seven accounted for",
         {},
         sorted({Card(2, 1), Card(1, 4)}),
         [](PlayerIA& p) {
             p.seenNotable = {Card(0, 6), Card(1, 6), Card(2, 6), Card(3, 6)};
         },
         0.0f},
        // 1 + 5 = 6: -(4 - 0) x 0.18
        {"a sum of six", {}, sorted({Card(1, 0), Card(2, 4)}), remembersNothing, -0.72f},
        // -0.4 (a six believed held next), -(4 - (0 - 1)) x 0.18
        {"a sum of six, a six believed held next",
         {},
         sorted({Card(1, 0), Card(2, 4)}),
         [](PlayerIA& p) { p.nextHolds = {Card(0, 5)}; },
         -1.3f},
        {"a sum of six once four sevens are among its own captures",
         {},
         sorted({Card(1, 0), Card(2, 4)}),
         [](PlayerIA& p) {
             p.ownNotable = {Card(0, 6), Card(0, 6), Card(1, 6), Card(2, 6)};
         },
         0.0f},
    };
    expectTerm(cases, &PlayerIA::sevenRisk);
}

TEST(PlayerIA, SumRiskWeighsTheCardsThatCouldSweep) {
    // The table 2 + 3 = 5 is swept by a five: 0.005 - 0.4 x (unseen fives).
    const CardVector five = sorted({Card(1, 1), Card(2, 2)});
    const TermCase cases[] = {
        {"an empty table", {}, {}, remembersNothing, 0.0f},
        {"a sum above ten", {}, {Card(1, 9), Card(2, 0)}, remembersNothing, 0.0f},
        {"four fives unseen", {}, five, remembersNothing, -1.595f},
        {"a five in hand", {Card(3, 4)}, five, remembersNothing, -1.195f},
        {"the next seat lacks fives",
         {},
         five,
         [](PlayerIA& p) { p.nextLacks = {Card(0, 4)}; },
         0.005f},
        // 0.005 - 1.6 - 0.4 x 4
        {"the next seat is believed to hold fives",
         {},
         five,
         [](PlayerIA& p) { p.nextHolds = {Card(0, 4)}; },
         -3.195f},
        // Five fives accounted for: 0.005 - 0.4 x (4 - 5)
        {"a five remembered twice",
         {},
         five,
         [](PlayerIA& p) {
             p.seenNotable = {Card(0, 4), Card(0, 4)};
             p.seenSinceLastTurn = {Card(1, 4), Card(2, 4), Card(3, 4)};
         },
         0.405f},
    };
    expectTerm(cases, &PlayerIA::sumRisk);
}

TEST(PlayerIA, CardTermsWeighDiamondsSevensAndSixes) {
    PlayerIA player;
    // 0.3 then 0.3 + 0.4 rounded: 0.7f (0.3f + 0.4f would round one unit up).
    EXPECT_EQ(player.primieraBonus({Card(1, 5), Card(2, 6)}), 0.7f);
    EXPECT_EQ(player.primieraBonus({Card(1, 4), Card(2, 4)}), 0.0f);
    player.ownNotable = {Card(0, 6), Card(1, 6), Card(2, 6), Card(3, 6)};
    EXPECT_EQ(player.primieraBonus({Card(1, 5), Card(2, 6)}), 0.4f);

    EXPECT_NEAR(PlayerIA::leavePenalty(Card(1, 4)), -0.0476190f, 1e-6f);
    EXPECT_NEAR(PlayerIA::leavePenalty(Card(0, 4)), -0.2142857f, 1e-6f);
    EXPECT_NEAR(PlayerIA::leavePenalty(Card(0, 6)), -1.2142857f, 1e-6f);
    EXPECT_EQ(PlayerIA::discardPrimieraPenalty(Card(1, 6)), -0.4f);
    EXPECT_EQ(PlayerIA::discardPrimieraPenalty(Card(1, 5)), -0.3f);
    EXPECT_EQ(PlayerIA::discardPrimieraPenalty(Card(1, 9)), 0.0f);
}

TEST(PlayerIA, PlaysEveryCardWithOneOfItsCombinations) {
    std::mt19937 random(20261216);
    CardVector deck;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            deck.push_back(Card(suit, value));
        }
    }
    for (int round = 0; round < 300; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        const auto handSize = 1 + random() % HandSize;
        const auto tableSize = random() % 9;
        const CardVector hand(deck.begin(), deck.begin() + handSize);
        const CardVector table =
            sorted(CardVector(deck.begin() + handSize, deck.begin() + handSize + tableSize));
        auto player = seated(3, hand);

        const ChooseResult result = playTurn(*player, table);
        ASSERT_TRUE(result.isPlayed());
        ASSERT_TRUE(Types::contains(hand, result.card));
        CombinationList combinations;
        if (Types::findCombinations(result.card, table, combinations) == 0) {
            EXPECT_TRUE(player->chosenCombination.empty());
        } else {
            EXPECT_NE(
                std::find(combinations.begin(), combinations.end(), player->chosenCombination),
                combinations.end());
        }
    }
}

TEST(PlayerIA, CountCapturesAgreesWithTheCaptureSearch) {
    std::mt19937 random(7);
    CardVector deck;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            deck.push_back(Card(suit, value));
        }
    }
    for (int round = 0; round < 500; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        const CardVector table =
            sorted(CardVector(deck.begin(), deck.begin() + random() % 14), round % 2 == 0);
        for (int value = 0; value < ValueCount; ++value) {
            CombinationList combinations;
            const int count = Types::findCombinations(Card(0, value), table, combinations);
            const auto takingSeven =
                std::count_if(combinations.begin(), combinations.end(), [](const CardVector& c) {
                    return std::any_of(c.begin() + 1, c.end(),
                                       [](const Card& card) { return card.value == 6; });
                });
            const PlayerIA::CaptureCount counted = PlayerIA::countCaptures(value, table);
            ASSERT_EQ(counted.combinations, count) << round << " value " << value;
            ASSERT_EQ(counted.takingSeven, takingSeven) << round << " value " << value;
        }
    }
}

TEST(PlayerIA, EvaluateCaptureWeighsCardsDiamondsAndSweeps) {
    struct Case {
        int tableLeft;
        CardVector combination;
        float value;
    };
    const Case cases[] = {
        {3, {}, 0.0f},
        {0, {}, 0.0f},
        {2, {Card(1, 4), Card(2, 4)}, 0.0952381f},
        // The same capture sweeping the table: 1 more, also on the last card.
        {0, {Card(1, 4), Card(2, 4)}, 1.0952381f},
        {1, {Card(1, 6), Card(0, 6)}, 0.0952381f + 0.1666667f + 1.0f},
        {0, {Card(0, 9), Card(0, 4), Card(1, 3), Card(2, 0)}, 0.1904762f + 0.3333333f + 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Types::evaluateCapture(c.tableLeft, c.combination), c.value, 1e-6f);
    }
    // The order of the single-precision sums shows in the last bit: three
    // shares of 1/21, the three Diamonds' 1/6, then the 1 of the seven of
    // Diamonds give the float nearest 1 + 1/2 + 1/7. Adding the 1 as soon as
    // the seven (the first card) is met would give one unit less.
    EXPECT_EQ(Types::evaluateCapture(1, {Card(0, 6), Card(0, 1), Card(0, 4)}), 1.6428572f);
}

TEST(PlayerIA, ExposureGrowsForPairsInHandAndCardsOnTheTable) {
    auto player = seated(1, {Card(1, 3), Card(2, 3), Card(0, 5)});
    player->cardPlayed({}, {Card(3, 7)}, 0, 1);
    player->cardPlayed({}, {Card(3, 7)}, 0, 1);
    // A card whose value is twice in hand: 1 + 5 x (2 - 1) per play.
    EXPECT_EQ(player->exposure[1][3], 12);
    EXPECT_EQ(player->exposure[2][3], 12);
    EXPECT_EQ(player->exposure[0][5], 2);
    EXPECT_EQ(player->exposure[3][7], 2);
    EXPECT_EQ(player->exposure[0][0], 0);
}

TEST(PlayerIA, KeepNotableKeepsSevensSixesSeenALittleAndOthersSeenLong) {
    struct Case {
        Card card;
        int exposure;
        int copies;
    };
    const Case cases[] = {
        {Card(1, 6), 0, 1}, {Card(1, 6), 20, 1}, {Card(1, 6), 21, 2}, {Card(2, 5), 4, 0},
        {Card(2, 5), 5, 1}, {Card(3, 4), 20, 0}, {Card(3, 4), 21, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.card.value << " at " << c.exposure);
        PlayerIA player;
        player.exposure[c.card.suit][c.card.value] = c.exposure;
        CardVector destination{c.card, Card(0, 0)};
        CardVector output{Card(3, 3)};
        player.keepNotable(destination, {c.card}, output);

        EXPECT_EQ(output, CardVector(c.copies, c.card));
        // Kept cards move to the end; one copy is removed for each kept.
        CardVector expected =
            c.copies == 0 ? CardVector{c.card, Card(0, 0)} : CardVector{Card(0, 0)};
        Types::appendCards(expected, output);
        EXPECT_EQ(destination, expected);
    }
}

TEST(PlayerIA, RemembersWhatWasSeenAroundItsOwnPlays) {
    // Seat 1 with a three in hand; seat 2 is the next seat.
    auto player = seated(1, {Card(2, 2)});

    // Seat 0 puts down a seven.
    player->cardPlayed({}, {Card(3, 6)}, 0, 1);
    EXPECT_EQ(player->seenSinceLastTurn, CardVector{Card(3, 6)});

    // Its own seven takes it: what was seen since its last play is sifted
    // (the seven is kept) and the capture is remembered.
    const CardVector capture{Card(1, 6), Card(3, 6)};
    player->cardPlayed(capture, {}, 1, 1);
    EXPECT_EQ(player->seenNotable, CardVector{Card(3, 6)});
    EXPECT_EQ(player->lastOwnCapture, capture);
    EXPECT_EQ(player->seenSinceLastTurn, capture);
    EXPECT_EQ(player->sumLeft, 0);

    // The next seat puts down a five in round 1: it is taken to hold the
    // three fives still unseen.
    player->cardPlayed({}, {Card(2, 4)}, 2, 1);
    EXPECT_EQ(player->nextHolds, (CardVector{Card(0, 4), Card(1, 4), Card(2, 4)}));
    EXPECT_EQ(player->seenSinceLastTurn, (CardVector{Card(1, 6), Card(3, 6), Card(2, 4)}));

    // Its own three goes down and leaves 5 + 3 = 8 on the table.
    player->hand.clear();
    player->cardPlayed({}, {Card(2, 4), Card(2, 2)}, 1, 2);
    EXPECT_EQ(player->ownNotable, capture);
    EXPECT_TRUE(player->lastOwnCapture.empty());
    EXPECT_EQ(player->seenNotable, (CardVector{Card(1, 6), Card(3, 6)}));
    EXPECT_EQ(player->seenSinceLastTurn, (CardVector{Card(2, 4), Card(2, 2)}));
    EXPECT_EQ(player->sumLeft, 8);

    // The next seat does not sweep the 8: it lacks the figure of face 8.
    player->cardPlayed({}, {Card(2, 4), Card(2, 2), Card(1, 9)}, 2, 2);
    EXPECT_EQ(player->nextLacks, CardVector{Card(0, 7)});
    EXPECT_EQ(player->sumLeft, 0);
}

TEST(PlayerIA, ASweepOfTheSumLeftTellsNothing) {
    auto player = seated(1, {});
    player->cardPlayed({}, {Card(1, 1), Card(2, 2)}, 1, 1);
    EXPECT_EQ(player->sumLeft, 5);
    player->cardPlayed({Card(3, 4), Card(1, 1), Card(2, 2)}, {}, 2, 1);
    EXPECT_TRUE(player->nextLacks.empty());
    EXPECT_EQ(player->sumLeft, 0);
}

TEST(PlayerIA, NextSeatLeavingASumIsTakenToHoldItsValue) {
    struct Case {
        int seat;
        int round;
        CardVector hand;
        CardVector nextHolds;
    };
    // The table 2 + 2 adds up to 4: the fours not yet accounted for.
    const Case cases[] = {
        {2, 5, {Card(0, 0)}, {Card(0, 3), Card(1, 3), Card(2, 3), Card(3, 3)}},
        {2, 5, {Card(0, 3)}, {Card(0, 3), Card(1, 3), Card(2, 3)}},
        {2, 6, {Card(0, 0)}, {}},
        {3, 5, {Card(0, 0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << c.seat << " round " << c.round);
        auto player = seated(1, c.hand);
        player->cardPlayed({}, {Card(1, 1), Card(2, 1)}, c.seat, c.round);
        EXPECT_EQ(player->nextHolds, c.nextHolds);
    }
}

TEST(PlayerIA, TidyingMatchesTheHeldMarkersToTheUnseenCount) {
    struct Case {
        const char* what;
        CardVector nextHolds;
        CardVector seenNotable;
        CardVector table;
        CardVector nextHoldsAfter;
        CardVector seenNotableAfter;
    };
    const Case cases[] = {
        {"a four seen: one marker too many is dropped",
         {Card(0, 3), Card(1, 3), Card(2, 3), Card(3, 3)},
         {},
         {Card(3, 3)},
         {Card(0, 3), Card(1, 3), Card(2, 3)},
         {}},
        {"fewer held than unseen: the rest are marked as seen, values in order",
         {Card(0, 5), Card(0, 3)},
         {},
         {Card(1, 9)},
         {Card(0, 5), Card(0, 3)},
         {Card(3, 5), Card(2, 5), Card(1, 5), Card(3, 3), Card(2, 3), Card(1, 3)}},
        {"a marker already seen is not added again",
         {Card(0, 3)},
         {Card(2, 3)},
         {Card(1, 9)},
         {Card(0, 3)},
         {Card(2, 3), Card(1, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = seated(1, {});
        player->nextHolds = c.nextHolds;
        player->seenNotable = c.seenNotable;
        // A seat other than the next one, late in the hand.
        player->cardPlayed({}, c.table, 3, 7);
        EXPECT_EQ(player->nextHolds, c.nextHoldsAfter);
        EXPECT_EQ(player->seenNotable, c.seenNotableAfter);
    }
}

TEST(PlayerIA, CountAccountedCountsTheMemoriesAsTheyAreHeld) {
    struct Case {
        const char* what;
        CardVector hand;
        CardVector seenNotable;
        CardVector seenSinceLastTurn;
        CardVector extra;
        int value;
        int count;
    };
    const Case cases[] = {
        {"a card in two memories counts once", {}, {Card(0, 6)}, {Card(0, 6)}, {}, 6, 1},
        {"a card among the extra cards and in a memory counts once",
         {},
         {},
         {Card(0, 6)},
         {Card(0, 6)},
         6,
         1},
        {"a card kept twice counts twice", {}, {Card(0, 6), Card(0, 6)}, {}, {}, 6, 2},
        {"one copy of a card kept twice is matched",
         {},
         {Card(0, 6), Card(0, 6)},
         {Card(0, 6)},
         {},
         6,
         2},
        {"a marker equal to a card in hand counts besides it",
         {Card(0, 3)},
         {Card(0, 3)},
         {},
         {},
         3,
         2},
        {"more than four",
         {Card(1, 6)},
         {Card(0, 6), Card(0, 6)},
         {},
         {Card(2, 6), Card(3, 6)},
         6,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = seated(1, c.hand);
        player->seenNotable = c.seenNotable;
        player->seenSinceLastTurn = c.seenSinceLastTurn;
        EXPECT_EQ(player->countAccounted(c.extra, c.value), c.count);
    }
}

TEST(PlayerIA, ASevenSeenLongIsRememberedTwice) {
    auto player = seated(1, {});
    player->exposure[0][6] = 20;
    // Seat 0 puts down the seven of Diamonds; it has now been in view 21 times.
    player->cardPlayed({}, {Card(0, 6)}, 0, 3);
    // Its own play sifts what it saw: the seven is kept, and kept again.
    player->cardPlayed({}, {Card(0, 6), Card(1, 2)}, 1, 3);
    EXPECT_EQ(player->seenNotable, (CardVector{Card(0, 6), Card(0, 6)}));
    // Three more sevens on the table: 3 + 1 in seenNotable (one copy is
    // matched by seenSinceLastTurn) + 1 in seenSinceLastTurn, so 4 - 5 < 0.
    EXPECT_EQ(player->countAccounted({Card(1, 6), Card(2, 6), Card(3, 6)}, 6), 5);
}
