/*
 * Tests drive the game controller through its idle step, moving the headless desktop clock 20 ms
 * at a time and checking what it shows, announces, logs and posts to the players' mailboxes. Input
 * reaches the controller three ways: messages posted to its mailbox under a sender name, clicks
 * through onClick, and menu calls such as newGameFromMenu. Checks read controller fields such as
 * userTurn, showResult, dealerSeat and the running totals. Every test starts from the game that
 * SetUp deals from the menu. MainGameTarget adds a way to play a hand to its last card and rewrite
 * the running totals so that scoring lands on chosen values.
 */
#include "tests/app/GameFixture.h"

#include "engine/PlayerUser.h"
#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "platform/SelectDialog.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::HasSubstr;

namespace {

// Asserts only that the message was accepted into the controller's mailbox; whether the controller
// acts on it shows only after a later idle step.
void sendToGame(const std::string& from, const std::string& name, msg::Block block = {}) {
    ASSERT_TRUE(msg::send(from, msg::MAIN_GAME, name, std::move(block)));
}

// The index a "CARD_CHOICED" in the user's mailbox carries, or -1 when the
// mailbox is empty.
int takeClickedIndex(engine::Player* user) {
    // The reference cast throws std::bad_cast for any seat that is not a PlayerUser, so only the
    // user's seat may be passed. Taking the message empties the mailbox, so a second call for the
    // same click returns -1.
    std::unique_ptr<msg::Message> message = dynamic_cast<engine::PlayerUser&>(*user).getMessage();
    if (!message) {
        return -1;
    }
    EXPECT_EQ(message->name, msg::CARD_CHOICED);
    // -2 keeps a CARD_CHOICED whose data does not decode as an int apart from an empty mailbox,
    // which gives -1.
    return msg::decodeInt(message->data, message->size).value_or(-2);
}

} // namespace

class MainGameIdle : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    engine::PlayerUser& user() const { return dynamic_cast<engine::PlayerUser&>(*seat(0)); }
};

TEST_F(MainGameIdle, ClicksPlayOnlyTheUsersCardsAtTheUsersTurn) {
    EXPECT_FALSE(game->waitsForUser()) << "the computer seats lead";
    ASSERT_TRUE(runUntil([&] { return game->userTurn; }, 5000));
    EXPECT_TRUE(game->waitsForUser());
    const int handSize = seat(0)->cardCount;
    ASSERT_GT(handSize, 0);

    // With handSize 10, column 10 lies one past the last card, and row 5 lies outside the hand's
    // row; neither may play or post anything.
    game->onClick(handSize, 0); // past the last card
    game->onClick(0, 5);        // below the row
    EXPECT_TRUE(game->userTurn);
    EXPECT_EQ(takeClickedIndex(seat(0)), -1);

    // One click on a card both ends the user's turn and posts that card's index at once, before
    // any idle step.
    game->onClick(handSize - 1, 0);
    EXPECT_FALSE(game->userTurn);
    EXPECT_EQ(takeClickedIndex(seat(0)), handSize - 1);

    // After the turn has passed, a click on a valid card posts nothing.
    game->onClick(0, 0); // no longer the user's turn
    EXPECT_EQ(takeClickedIndex(seat(0)), -1);
}

TEST_F(MainGameIdle, AHandEndsWithTheScoreTableAndTheQuestion) {
    int hand1 = -1;
    int hand2 = -1;
    // The question is answered No, and the scores are read from inside the box so they are the
    // hand's own points while the score table is up.
    desktop.answers = {Desktop::No};
    desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
        if (box.caption == "Continue?") {
            EXPECT_EQ(game->showResult, 1);
            hand1 = game->getEngine()->getTeam1Score().total;
            hand2 = game->getEngine()->getTeam2Score().total;
        }
    };
    ASSERT_TRUE(playHand());
    const HeadlessDesktop::Shown& question = desktop.shown.back();
    EXPECT_EQ(question.text, "Do you want to continue this game?");
    EXPECT_EQ(question.buttons, Desktop::Buttons::YesNo);
    EXPECT_EQ(question.icon, Desktop::Icon::Question);
    EXPECT_GT(hand1 + hand2, 0);

    // Answered No: the table stays, totals untouched, the table ignores clicks.
    EXPECT_EQ(game->showResult, 1);
    // No leaves the hand's points out of the running totals, which were 0 at the deal.
    EXPECT_EQ(game->team1Total, 0);
    EXPECT_EQ(game->team2Total, 0);
    // Fifty clicks over one second of idle steps: the table must ignore them, stay on the score
    // table and not ask again.
    for (int i = 0; i < 50; ++i) {
        game->onClick(0, 0);
        desktop.now += 20;
        ASSERT_TRUE(game->ilde());
    }
    EXPECT_EQ(game->showResult, 1);
    EXPECT_EQ(questions(), 1u);
    EXPECT_TRUE(game->waitsForUser());
}

TEST_F(MainGameIdle, GoingOnMovesTheDealAndCarriesTheTotalsUntilNewGame) {
    int expected1 = 0;
    int expected2 = 0;
    // With no scripted answer the question is answered Yes, so each hand's points are added here
    // just as the controller should carry them.
    desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
        if (box.caption == "Continue?") {
            expected1 += game->getEngine()->getTeam1Score().total;
            expected2 += game->getEngine()->getTeam2Score().total;
        }
    };
    // The deal moves one seat per hand and wraps at 4: from dealer 2 the hands go to 3, then 0,
    // and the seat after the dealer leads, (3 + 1) % 4 = 0 for the first.
    game->dealerSeat = 2;
    ASSERT_TRUE(game->newGame());
    for (int dealer : {3, 0}) {
        ASSERT_TRUE(playHand());
        EXPECT_EQ(game->dealerSeat, dealer);
        EXPECT_EQ(game->getEngine()->getCurrentSeat(), (dealer + 1) % 4);
        EXPECT_EQ(game->showResult, 0);
        EXPECT_EQ(game->team1Total, expected1);
        EXPECT_EQ(game->team2Total, expected2);
    }
    EXPECT_GT(expected1 + expected2, 0);

    // Only a new game from the menu clears the carried totals.
    ASSERT_TRUE(game->newGameFromMenu());
    EXPECT_EQ(game->team1Total, 0);
    EXPECT_EQ(game->team2Total, 0);
}

TEST_F(MainGameIdle, SeveralCapturesAreOfferedAndTheChosenOneIsPlayed) {
    // Hands are played until a card of the user allows several captures;
    // the second line is chosen.
    const int maxHands = 50;
    // Each finished hand asks its question once, so questions() passing the hand index means that
    // hand ended without a choice. The selection 1 picks the second line.
    for (int hand = 0; hand < maxHands && desktop.selectLists.empty(); ++hand) {
        desktop.selections = {1};
        ASSERT_TRUE(runUntil([&] {
            return !desktop.selectLists.empty() || questions() > static_cast<size_t>(hand);
        }));
    }
    ASSERT_FALSE(desktop.selectLists.empty()) << "no choice of captures in " << maxHands;
    const std::vector<std::string>& lines = desktop.selectLists.front();
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Classic lines are "1)   " followed by card numbers joined by " + " and closed with ";".
        EXPECT_THAT(lines[i],
                    testing::MatchesRegex(std::to_string(i + 1) + "\\)   [0-9]+( \\+ [0-9]+)*;"));
    }
    // The step that showed the dialog also played the answer.
    EXPECT_EQ(user().offeredCombinations(), nullptr);
    EXPECT_EQ(SelectDialog::combinationLine(1, user().chosenCombination), lines[1]);
}

TEST_F(MainGameIdle, ARequestOfADeletedGameOrOfAnotherSenderIsDropped) {
    // Stop at the step in which the user's player asked for a choice, before
    // the controller has taken the request from its mailbox.
    const int maxHands = 50;
    // Each hand is stepped until it asks its question or the user's player holds an offered list,
    // at most 20000 steps; clickCard plays the user's turns meanwhile.
    for (int hand = 0; hand < maxHands; ++hand) {
        const size_t asked = questions();
        bool offered = false;
        for (int i = 0; i < 20000 && questions() == asked && !offered; ++i) {
            clickCard();
            desktop.now += 20;
            ASSERT_TRUE(game->ilde());
            offered = user().offeredCombinations() != nullptr;
        }
        if (offered) {
            break;
        }
    }
    ASSERT_NE(user().offeredCombinations(), nullptr) << "no choice of captures in " << maxHands;

    // A forged request naming the same list from another sender is ignored.
    engine::CombinationChoice forged{
        const_cast<engine::CombinationList*>(user().offeredCombinations()), engine::Card(), 0};
    // The forged choice names the real offered list but comes from a sender other than the user.
    sendToGame("vs1", msg::SELECT_COMBINATION, msg::Block::handOver(forged));
    // A block of the wrong size from the user's own name, too.
    sendToGame(user().getName(), msg::SELECT_COMBINATION, msg::encodeInt(3));

    // The game is replaced before the pending request is handled.
    ASSERT_TRUE(game->newGame());
    // After the replacement, four idle steps let the controller read all three requests; no select
    // dialog may appear for any of them.
    for (int i = 0; i < 4; ++i) {
        desktop.now += 20;
        ASSERT_TRUE(game->ilde());
    }
    EXPECT_TRUE(desktop.selectLists.empty());
}

TEST_F(MainGameIdle, NoticesAreShownAndErrorEndsTheProgramWithoutAStep) {
    sendToGame("OnLine", msg::INFO, msg::encodeText("hello"));
    EXPECT_TRUE(game->ilde());
    EXPECT_EQ(desktop.shown.back().text, "hello");
    EXPECT_EQ(desktop.shown.back().caption, "INFO");

    sendToGame("OnLine", msg::ASKING_WAIT);
    EXPECT_TRUE(game->ilde());
    EXPECT_EQ(desktop.shown.back().text, "Please wait: another invitation is already under way.");

    // An ERROR makes the idle step return false before its tick is counted: lastTick keeps its
    // value although the clock moved 500 ms, and the engine is still there.
    const uint32_t tickBefore = game->lastTick;
    sendToGame("Seat", msg::ERROR, msg::encodeText("broken"));
    desktop.now += 500;
    EXPECT_FALSE(game->ilde());
    EXPECT_EQ(desktop.shown.back().caption, "Internal Error");
    EXPECT_EQ(desktop.shown.back().text, "broken");
    EXPECT_EQ(game->lastTick, tickBefore);
    EXPECT_NE(game->getEngine(), nullptr);
    EXPECT_THAT(log(), HasSubstr("MainGame::ilde"));
    EXPECT_THAT(log(), HasSubstr("ERROR in Seat: broken"));

    // A WARNING returns true yet deletes the engine and repaints the table.
    sendToGame("OnLine", msg::WARNING, msg::encodeText("lost"));
    const int repaints = desktop.repaints;
    EXPECT_TRUE(game->ilde());
    EXPECT_EQ(desktop.shown.back().caption, "WARNING");
    EXPECT_EQ(game->getEngine(), nullptr);
    EXPECT_GT(desktop.repaints, repaints);
    EXPECT_THAT(log(), HasSubstr("WARNING in OnLine: lost"));
}

TEST_F(MainGameIdle, AStaleEndOfHandWithoutAGameIsIgnored) {
    game->deleteGame();
    // END_GAME from the engine arrives when no game exists; no question may be asked.
    sendToGame(msg::ENGINE_SENDER, msg::END_GAME);
    EXPECT_TRUE(game->ilde());
    EXPECT_EQ(questions(), 0u);
}

class MainGameTarget : public MainGameIdle {
protected:
    // Plays to the hand's last card, then sets the running totals so that
    // with this hand's points the teams stand at total1 and total2 when the
    // hand is scored.
    bool playToTotals(int total1, int total2) {
        // A current seat of -1 marks the point where every card is played but the hand is not yet
        // scored.
        if (!runUntil([&] { return game->getEngine()->getCurrentSeat() == -1; })) {
            return false;
        }
        engine::BrivolaEngine& engine = *game->getEngine();
        // The hand's points are computed early so the totals can be solved backwards: wanting 11
        // with a hand worth 4 sets team1Total to 7.
        engine.computeScores();
        game->team1Total = total1 - engine.getTeam1Score().total;
        game->team2Total = total2 - engine.getTeam2Score().total;
        return true;
    }
    void setGameTo(const char* points) {
        game->getConfigTables().getConfig().set("GameTo", points);
    }
};

TEST_F(MainGameTarget, TheHigherTotalAtTheTargetWinsTiesPlayOnAndANewGameFollows) {
    struct Case {
        const char* what;
        const char* gameTo;
        int total1;
        int total2;
        int winner;
    };
    // The cases hold that a higher total at or past the target wins, a tie plays on, and GameTo 0
    // or 12 never ends the game.
    const Case cases[] = {
        {"team 1 reaches 11 exactly", "11", 11, 10, 1},
        {"both past 11, team 2 ahead", "11", 15, 17, 2},
        {"a tie past 11 plays on", "11", 12, 12, 0},
        {"neither at 11", "11", 10, 9, 0},
        {"16 is not reached by 15", "16", 15, 3, 0},
        {"21 reached", "21", 2, 21, 2},
        {"no end", "0", 40, 12, 0},
        {"an odd value means no end", "12", 40, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setGameTo(c.gameTo);
        ASSERT_TRUE(game->newGame());
        std::pair<bool, bool> won;
        desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
            if (box.caption == "Continue?") {
                won = {game->getEngine()->getTeam1Score().gameWon,
                       game->getEngine()->getTeam2Score().gameWon};
            }
        };
        ASSERT_TRUE(playToTotals(c.total1, c.total2));
        // Cleared so only this hand's announcements are counted for "WINS THE GAME".
        desktop.announcements.clear();
        ASSERT_TRUE(playHand());
        EXPECT_EQ(std::count_if(desktop.announcements.begin(), desktop.announcements.end(),
                                [](const std::string& told) {
                                    return told.find("WINS THE GAME") != std::string::npos;
                                }),
                  c.winner ? 1 : 0)
            << "a screen reader hears it too";
        EXPECT_EQ(won.first, c.winner == 1);
        EXPECT_EQ(won.second, c.winner == 2);
        // Going on: after a win the next hand starts a new game.
        EXPECT_EQ(game->showResult, 0);
        // A win resets both totals to 0 for the next game; otherwise the case's totals are
        // carried.
        EXPECT_EQ(game->team1Total, c.winner ? 0 : c.total1);
        EXPECT_EQ(game->team2Total, c.winner ? 0 : c.total2);
    }
}

// Both runs reset Speed, dealer and clock to 1000 so the clock-seeded deal repeats. Bounds allow
// two steps of lag: 2500 ms normal must take 833 to 873 ms fast.
TEST_F(MainGameIdle, FastSpeedDividesTheShowingTimeAndTheSweepPauseByThree) {
    // Each time is taken at both speeds on the same deal (the deal is seeded
    // by the clock), from the idle step where `from` holds to the one where
    // `to` does, in steps of 20 ms.
    const uint32_t step = 20;
    const auto timeBetween = [&](const char* speed, const std::function<bool()>& from,
                                 const std::function<bool()>& to) {
        game->getConfigTables().getConfig().set("Speed", speed);
        game->dealerSeat = 0;
        desktop.now = 1000;
        EXPECT_TRUE(game->newGame());
        EXPECT_TRUE(runUntil(from));
        const uint32_t start = desktop.now;
        EXPECT_TRUE(runUntil(to));
        return desktop.now - start;
    };
    int sweeper = -1;
    struct Case {
        const char* what;
        std::function<bool()> from;
        std::function<bool()> to;
        uint32_t normalTime;
    };
    const Case cases[] = {
        {"the leading computer seat shows its card", [] { return true; },
         [&] { return seat(1)->cardCount == 9; }, 2500},
        {"the pause after the first sweep",
         [&] {
             // The sweeping seat is recorded so the end predicate can wait for the turn to leave
             // it.
             sweeper = game->lastPlay && game->lastPlay->sweep ? game->lastPlay->seat : -1;
             return sweeper != -1;
         },
         [&] { return game->getEngine()->getCurrentSeat() != sweeper; }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t normal = timeBetween("0", c.from, c.to);
        const uint32_t fast = timeBetween("1", c.from, c.to);
        EXPECT_GE(normal, c.normalTime);
        EXPECT_LE(normal, c.normalTime + 2 * step);
        EXPECT_GE(fast, c.normalTime / 3);
        EXPECT_LE(fast, c.normalTime / 3 + 2 * step);
    }
    // The last run used Speed 1, so the scale left set is the fast one.
    EXPECT_FLOAT_EQ(game->timeScale, MainGame::fastTimeScale);
}

TEST_F(MainGameIdle, LeavingAnOfflineHandIsAskedWithYesAsTheDefault) {
    engine::BrivolaEngine* hand = game->getEngine();
    // Two No answers: one for the menu's new game, one for leaveHand.
    desktop.answers = {Desktop::No, Desktop::No};
    ASSERT_TRUE(game->newGameFromMenu());
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Do you want to leave the hand being played?");
    EXPECT_EQ(desktop.shown[0].buttons, Desktop::Buttons::YesNo);
    EXPECT_EQ(game->getEngine(), hand) << "No keeps the hand";
    EXPECT_FALSE(game->leaveHand()) << "Exit asks the same";

    // Yes, the answer when none is scripted, as Enter on the default button.
    EXPECT_TRUE(game->leaveHand());
    // The menu question and leaveHand's, both No, then leaveHand's Yes and this menu question make
    // four boxes, and the new game clears team1Total.
    game->team1Total = 5;
    ASSERT_TRUE(game->newGameFromMenu());
    EXPECT_EQ(game->team1Total, 0);
    EXPECT_EQ(desktop.shown.size(), 4u);

    // Nothing to lose, nothing asked: the score table on show, or no game.
    desktop.answers = {Desktop::Yes};
    // Yes deals on; the next hand answered No leaves the score table up, where leaving asks
    // nothing, nor does leaving with no game.
    ASSERT_TRUE(playHand());
    desktop.shown.clear();
    desktop.answers = {Desktop::No};
    ASSERT_TRUE(playHand());
    EXPECT_EQ(game->showResult, 1);
    desktop.shown.clear();
    EXPECT_TRUE(game->leaveHand());
    game->deleteGame();
    EXPECT_TRUE(game->leaveHand());
    EXPECT_TRUE(desktop.shown.empty());
}
