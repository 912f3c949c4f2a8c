/*
 * Tests a human-seated PlayerUser that is driven through the message bus: a turn start posts
 * START_TURN to the "MainGame" mailbox, and the player then waits for a CARD_CHOICED message
 * naming a hand index. When the clicked card has several captures, the player posts
 * SELECT_COMBINATION with a CombinationChoice. It then waits for a SELECTED_COMBINATION reply
 * before playing. A played move is announced to the player's name with its last character dropped
 * ("Ann_" to "Ann", "Bob" to "Bo"), and it is dropped when no such mailbox exists. The fixture
 * registers the "MainGame" mailbox before the player, so questions and turn starts can be read
 * back.
 */
#include "engine/PlayerUser.h"

#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A registered mailbox whose messages the test reads.
class Mailbox : public msg::Obj {
public:
    // Registering under the name is what lets the bus deliver to this object; next() returns null
    // once the queue is empty, which the tests use to check that nothing was sent.
    explicit Mailbox(const std::string& name) { init(name); }
    std::unique_ptr<msg::Message> next() { return getMessage(); }
};

// The user "Ann_" as an online table names the mailbox, so that its
// announcements go to "Ann"; or "Bob" offline, announcing to nobody.
class PlayerUserTest : public testing::Test {
protected:
    // The false flag is the decreasing argument that assignCards also takes from the scripted
    // engine.
    void seat(const std::string& name, const CardVector& hand) {
        ASSERT_TRUE(player.init(0, name));
        player.assignCards(hand, false);
    }
    void click(int index) {
        ASSERT_TRUE(msg::send(msg::MAIN_GAME, player.Player::name, msg::CARD_CHOICED,
                              msg::Block::handOver(index)));
    }
    void answer(const CombinationChoice& choice, int index) {
        CombinationChoice reply = choice;
        reply.index = index;
        ASSERT_TRUE(msg::send(msg::MAIN_GAME, player.Player::name, msg::SELECTED_COMBINATION,
                              msg::Block::handOver(reply)));
    }

    // Declared before player, so it is registered before the player is constructed and is
    // destroyed after it.
    Mailbox mainGame{msg::MAIN_GAME};
    PlayerUser player;
};

// By the five-takes-ace-and-four example below, value v is the card v+1, so this hand holds a
// five, a seven and a ten.
const CardVector hand{Card(0, 4), Card(1, 6), Card(2, 9)};

} // namespace

TEST_F(PlayerUserTest, TurnStartTellsTheController) {
    seat("Bob", hand);
    // An elapsed time of -1 marks the start of a turn: nothing is played, and an empty START_TURN
    // goes to the controller.
    EXPECT_EQ(player.chooseCard(-1.0f, {}), ChooseResult::nothingYet());
    auto message = mainGame.next();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->name, msg::START_TURN);
    EXPECT_EQ(message->from, "Bob");
    EXPECT_EQ(message->size, 0u);
    EXPECT_EQ(player.chooseCard(20.0f, {}), ChooseResult::nothingYet()) << "no click yet";
}

TEST_F(PlayerUserTest, ClickedCardWithNoneOrOneCombinationIsPlayedAtOnce) {
    struct Case {
        const char* what;
        CardVector table;
        int index;
        CardVector combination;
    } cases[] = {
        {"takes nothing", {Card(3, 7)}, 0, {}},
        {"takes its equal", {Card(1, 1), Card(3, 6)}, 1, {Card(1, 6), Card(3, 6)}},
        {"takes the one sum", {Card(1, 3), Card(3, 5)}, 2, {Card(2, 9), Card(1, 3), Card(3, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recreated in each case so that it is registered before "Ann_" announces and is gone
        // before the next case.
        Mailbox relay("Ann");
        PlayerUser user;
        ASSERT_TRUE(user.init(0, "Ann_"));
        user.assignCards(hand, false);
        ASSERT_TRUE(
            msg::send(msg::MAIN_GAME, "Ann_", msg::CARD_CHOICED, msg::Block::handOver(c.index)));

        const Card card = hand[c.index];
        // The combination starts with the played card, followed by what it takes: for example, the
        // ten at index 2 takes four and six, since 4 + 6 = 10.
        EXPECT_EQ(user.chooseCard(100.0f, c.table), ChooseResult::played(card));
        EXPECT_EQ(user.chosenCombination, c.combination);
        EXPECT_EQ(user.hand.size(), 2u);
        EXPECT_EQ(Types::contains(user.hand, card), nullptr);
        EXPECT_EQ(mainGame.next(), nullptr) << "no question asked";

        auto announced = relay.next();
        ASSERT_NE(announced, nullptr);
        EXPECT_EQ(announced->name, msg::CARD_CHOICED);
        EXPECT_EQ(announced->from, "Ann");
        // When nothing is taken, the announced move is the card alone.
        const CardVector move = c.combination.empty() ? CardVector{card} : c.combination;
        EXPECT_EQ(msg::decodeMove(announced->data, announced->size), move);
    }
}

TEST_F(PlayerUserTest, SeveralCombinationsAreAskedForAndTheAnswerPlayed) {
    seat("Bob", hand);
    // The five takes either ace and four or two and three.
    const CardVector table{Card(1, 0), Card(2, 1), Card(3, 2), Card(1, 3)};
    click(0);
    // The card leaves the hand as soon as the question is posted, not when the answer arrives.
    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::nothingYet());
    EXPECT_EQ(player.hand.size(), 2u) << "the card is already out of the hand";

    auto question = mainGame.next();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->name, msg::SELECT_COMBINATION);
    EXPECT_EQ(question->from, "Bob");
    EXPECT_EQ(question->size, sizeof(CombinationChoice));
    // The payload points at the player's own list of combinations; a reply is matched against that
    // pointer.
    const CombinationChoice choice = *static_cast<CombinationChoice*>(question->data);
    ASSERT_NE(choice.combinations, nullptr);
    EXPECT_EQ(*choice.combinations, (CombinationList{{Card(0, 4), Card(1, 0), Card(1, 3)},
                                                     {Card(0, 4), Card(2, 1), Card(3, 2)}}));
    EXPECT_EQ(choice.card, Card(0, 4));
    EXPECT_EQ(choice.index, 0);

    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::nothingYet()) << "waiting";
    answer(choice, 1);
    // The reply's index picks from the offered list, so 1 selects two and three.
    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::played(Card(0, 4)));
    EXPECT_EQ(player.chosenCombination, (CardVector{Card(0, 4), Card(2, 1), Card(3, 2)}));
}

TEST_F(PlayerUserTest, AnswersThatDoNotFitTheQuestionAreDropped) {
    seat("Bob", hand);
    const CardVector table{Card(1, 0), Card(2, 1), Card(3, 2), Card(1, 3)};
    // Clicks outside the hand are dropped.
    for (int index : {-1, 3, 1000}) {
        click(index);
        EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::nothingYet());
    }
    EXPECT_EQ(player.hand.size(), 3u);

    click(0);
    player.chooseCard(100.0f, table);
    auto question = mainGame.next();
    ASSERT_NE(question, nullptr);
    const CombinationChoice choice = *static_cast<CombinationChoice*>(question->data);

    // This list holds a valid entry at index 0 but is not the offered list, so the reply is
    // rejected by its pointer alone.
    CombinationList forged{{Card(0, 4)}};
    const CombinationChoice wrong[] = {
        {&forged, Card(0, 4), 0},             // not the list that was offered
        {choice.combinations, Card(0, 4), 2}, // no such entry
        {choice.combinations, Card(0, 4), -1},
    };
    for (const CombinationChoice& reply : wrong) {
        answer(reply, reply.index);
        EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::nothingYet());
    }
    // A click while a question is pending changes nothing; the hand stays at 2 until the answer
    // plays the five.
    click(1);
    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::nothingYet())
        << "no second card while a combination is being chosen";
    answer(choice, 0);
    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::played(Card(0, 4)));
    EXPECT_EQ(player.hand.size(), 2u);
}

TEST_F(PlayerUserTest, OfflineNoAnnouncementIsDelivered) {
    // Offline nobody holds "Bo", the name the player "Bob" announces to: the
    // move is dropped and its block freed (the leak check would tell).
    seat("Bob", hand);
    click(0);
    EXPECT_TRUE(player.chooseCard(100.0f, {}).isPlayed());
    EXPECT_EQ(msg::find("Bo"), nullptr);
    EXPECT_EQ(mainGame.next(), nullptr);
    // The dropped announcement leaves no message in the main game's queue or in the player's own.
    EXPECT_EQ(player.getMessage(), nullptr);
}

TEST(PlayerUser, EmptyNameFailsAndIsLogged) {
    CapturedLog log;
    PlayerUser player;
    // Stdout is captured only to keep the test quiet; the failure is checked through the captured
    // log.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(player.init(0, ""));
    testing::internal::GetCapturedStdout();

    const std::string text = log.text();
    EXPECT_NE(text.find("::engine::PlayerUser::init::"), std::string::npos) << text;
    EXPECT_NE(text.find(":    Obj::init failed\n"), std::string::npos) << text;
}

TEST(PlayerUser, WithNobodyToAskTheFirstCombinationIsPlayed) {
    // No "MainGame" mailbox: waiting for an answer would hold the turn for
    // ever, so the card takes its first combination.
    ASSERT_EQ(msg::find(msg::MAIN_GAME), nullptr);
    PlayerUser player;
    ASSERT_TRUE(player.init(0, "Cid"));
    player.assignCards(hand, false);
    ASSERT_TRUE(msg::send(msg::MAIN_GAME, "Cid", msg::CARD_CHOICED, msg::Block::handOver(0)));
    const CardVector table{Card(1, 0), Card(2, 1), Card(3, 2), Card(1, 3)};
    EXPECT_EQ(player.chooseCard(100.0f, table), ChooseResult::played(Card(0, 4)));
    // The first combination in the search's order is ace and four, matching the first entry
    // offered in the fixture test.
    EXPECT_EQ(player.chosenCombination, (CardVector{Card(0, 4), Card(1, 0), Card(1, 3)}));
}
