/*
 * Drives four-seat hands through the engine: seating, dealing, the user's click arriving as a
 * message, computer plays, sweeps with their pause, the last taker's leftovers and the END_GAME
 * message, plus the logging of rejected calls. Time is advanced by idle or step with a chosen
 * elapsed value, so every timing can be traced exactly. Hands come from the engine's deal or are
 * fixed on a ScriptedEngine through fixedHands; what the engine sends to the controller is caught
 * by a mailbox registered under msg::MAIN_GAME.
 */
#include "engine/BrivolaEngine.h"

#include "ScriptedSeats.h"
#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Obj.h"
#include "support/TickCount.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::cardsOf;
using enginetest::ScriptedEngine;

namespace {

// The controller's mailbox, to catch "END_GAME".
class MainGameMailbox : public msg::Obj {
public:
    // Registering under msg::MAIN_GAME makes this object receive what the engine sends to the
    // controller.
    MainGameMailbox() { init(msg::MAIN_GAME); }
    std::vector<std::unique_ptr<msg::Message>> drain() {
        std::vector<std::unique_ptr<msg::Message>> all;
        // The loop ends on the first empty result from getMessage, so every queued message is
        // taken once.
        while (auto message = getMessage()) {
            all.push_back(std::move(message));
        }
        return all;
    }
};

// An offline table as the controller seats it.
void seatOffline(BrivolaEngine& engine) {
    ASSERT_TRUE(engine.init());
    // Seat 0's name is the sender that the user's clicks must carry, as in the CARD_CHOICED
    // message sent below.
    const char* names[] = {"EngineTestUser", "vs1", "friend", "vs2"};
    for (int seat = 0; seat < SeatCount; ++seat) {
        ASSERT_TRUE(engine.setPlayer(seat, false, names[seat]));
    }
}

bool isSorted(const CardVector& cards, bool decreasing) {
    CardVector sorted;
    // insertSorted builds an ordered copy; the input was already in order exactly when the copy
    // equals it.
    Types::insertSorted(cards, sorted, decreasing);
    return sorted == cards;
}

// Plays the engine's hand to its end with steps of the given length.
void playOut(ScriptedEngine& engine, float elapsed) {
    // The guard stops a hand that never ends after 10000 steps, so the assertion below reports it
    // instead of the test hanging.
    for (int guard = 0; engine.getCurrentSeat() != -1 && guard < 10000; ++guard) {
        engine.idle(elapsed);
    }
    ASSERT_EQ(engine.getCurrentSeat(), -1);
}

} // namespace

TEST(BrivolaEngine, DealerDealsAndTheNextSeatLeads) {
    struct Case {
        int hand, leader;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const Case& c : cases) {
        BrivolaEngine engine;
        seatOffline(engine);
        EXPECT_EQ(engine.startGame(c.hand, false), c.hand);
        EXPECT_EQ(engine.getCurrentSeat(), c.leader);
        EXPECT_EQ(engine.getRoundCounter(), 1);
        for (int seat = 0; seat < SeatCount; ++seat) {
            EXPECT_EQ(engine.getPlayer(seat)->isMyTurn, seat == c.leader);
            EXPECT_EQ(engine.getPlayer(seat)->hand.size(), 10u);
        }
        EXPECT_TRUE(engine.getTable().empty());
    }
}

TEST(BrivolaEngine, UserLeadsWithTheCardClicked) {
    MainGameMailbox mainGame;
    BrivolaEngine engine;
    seatOffline(engine);
    ASSERT_EQ(engine.startGame(3, false), 3);
    auto turn = mainGame.drain();
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0]->name, msg::START_TURN);
    EXPECT_EQ(turn[0]->from, "EngineTestUser");

    // Without a click the user's turn waits: step reports no play.
    EXPECT_EQ(engine.step(20.0f), 0) << "no click yet";
    const Card clicked = engine.getPlayer(0)->hand[4];
    ASSERT_TRUE(
        msg::send(msg::MAIN_GAME, "EngineTestUser", msg::CARD_CHOICED, msg::Block::handOver(4)));
    // Index 4 of the user's hand is handed over in the block; the next step plays that card and
    // passes the turn to seat 1.
    EXPECT_EQ(engine.step(20.0f), 1);
    EXPECT_EQ(engine.getTable(), CardVector{clicked}) << "the first card always goes down";
    EXPECT_EQ(engine.getPlayer(0)->hand.size(), 9u);
    EXPECT_EQ(engine.getCurrentSeat(), 1);
}

TEST(BrivolaEngine, SeatsHoldTheUserAndComputerPlayers) {
    BrivolaEngine engine;
    EXPECT_FALSE(engine.isInitialized());
    seatOffline(engine);
    EXPECT_TRUE(engine.isInitialized());
    EXPECT_NE(dynamic_cast<msg::Obj*>(engine.getPlayer(0)), nullptr) << "the user's mailbox";
    EXPECT_EQ(engine.getPlayer(2)->name, "friend");
    EXPECT_EQ(engine.getPlayer(2)->id, 2);
    // Seats outside 0 to 3 give nullptr.
    EXPECT_EQ(engine.getPlayer(-1), nullptr);
    EXPECT_EQ(engine.getPlayer(4), nullptr);
}

TEST(BrivolaEngine, ComputerSeatsHoldThePlayerOfTheLevel) {
    BrivolaEngine normal;
    seatOffline(normal);
    BrivolaEngine expert;
    // Set before seatOffline, so the players seated on seats 1 to 3 come out as expert ones.
    expert.setComputerLevel(ComputerLevel::Expert, 12);
    seatOffline(expert);
    for (int seat = 1; seat < SeatCount; ++seat) {
        EXPECT_NE(dynamic_cast<PlayerIA*>(normal.getPlayer(seat)), nullptr) << "the default";
        EXPECT_NE(dynamic_cast<PlayerExpert*>(expert.getPlayer(seat)), nullptr) << seat;
    }
    EXPECT_NE(dynamic_cast<msg::Obj*>(expert.getPlayer(0)), nullptr) << "the user stays the user";
}

TEST(BrivolaEngine, FailuresAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        int seat;
        bool isOnline;
        int startHand; // -2: seat only
        bool seatAllFirst;
        const char* method;
        const char* text;
    } cases[] = {
        {"seat -1", -1, false, -2, false, "setPlayer", "invalid id"},
        {"seat 4", 4, false, -2, false, "setPlayer", "invalid id"},
        {"online seat", 2, true, -2, false, "setPlayer",
         "for isOnline must init the Online subclass"},
        {"start unseated", 1, false, 0, false, "startGame", "game not initializated"},
        {"hand 4", 0, false, 4, true, "startGame", "invalid hand"},
        {"hand -1", 0, false, -1, true, "startGame", "invalid hand"},
    };
    // Each case expects exactly one log line: it begins with "LOG_ERROR: ", names the failing
    // method fully qualified, and carries the message after a colon and four spaces.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        BrivolaEngine engine;
        if (c.seatAllFirst) {
            seatOffline(engine);
        }
        if (c.startHand == -2) {
            EXPECT_FALSE(engine.setPlayer(c.seat, c.isOnline, "someone"));
            EXPECT_EQ(engine.getPlayer(c.seat), nullptr);
        } else {
            if (!c.seatAllFirst) {
                // Only one seat is filled and init is never called here, so startGame fails as
                // uninitialized.
                engine.setPlayer(c.seat, false, "vs1");
            }
            // A failed start leaves no current seat, and later steps play nothing.
            EXPECT_EQ(engine.startGame(c.startHand, false), -1);
            EXPECT_EQ(engine.getCurrentSeat(), -1);
            EXPECT_EQ(engine.step(100.0f), 0);
        }
        const std::string entry = log.text();
        EXPECT_EQ(entry.rfind("LOG_ERROR: ", 0), 0u) << entry;
        EXPECT_NE(entry.find(std::string("::engine::BrivolaEngine::") + c.method + "::"),
                  std::string::npos)
            << entry;
        EXPECT_NE(entry.find(std::string(":    ") + c.text + "\n"), std::string::npos) << entry;
        EXPECT_EQ(std::count(entry.begin(), entry.end(), '\n'), 1) << "one entry";
    }
}

TEST(BrivolaEngine, SeatWhosePlayerFailsItsInitKeepsThePlayer) {
    CapturedLog log;
    BrivolaEngine engine;
    testing::internal::CaptureStdout();
    // Capturing stdout keeps what the failing init prints out of the test output; the seat still
    // holds its player afterwards.
    EXPECT_FALSE(engine.setPlayer(0, false, "")) << "an empty name cannot name a mailbox";
    testing::internal::GetCapturedStdout();
    EXPECT_NE(engine.getPlayer(0), nullptr);
    EXPECT_NE(log.text().find(":    Obj::init failed\n"), std::string::npos) << log.text();
}

TEST(BrivolaEngine, SweepHoldsTheTurnForASecond) {
    ScriptedEngine engine;
    // Seat 1 puts down a four, seat 2 takes it and empties the table while
    // seats 3, 0 and 1 still hold cards.
    engine.fixedHands = {{cardsOf(1, {8}), cardsOf(0, {3, 9}), cardsOf(2, {3}), cardsOf(3, {7})}};
    ASSERT_EQ(engine.startGame(0, false), 0);
    // Dealer 0 makes seat 1 lead: the first idle plays its four, the second plays seat 2's
    // capture. After the capture sweepPause holds 1, not 0, and each later step adds its elapsed
    // time to it.
    EXPECT_EQ(engine.idle(100.0f), 1);
    EXPECT_EQ(engine.idle(100.0f), 1);
    EXPECT_EQ(engine.getPlayer(2)->zirlaCount, 1);
    EXPECT_EQ(engine.getPlayer(2)->sweepPause, 1);
    EXPECT_TRUE(engine.getTable().empty());

    // 1 + 400 + 400 + 400 passes 1000 only on the third step; the turn
    // passes on the step after.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.idle(400.0f), 0);
        EXPECT_EQ(engine.getCurrentSeat(), 2);
    }
    EXPECT_EQ(engine.getPlayer(2)->sweepPause, 1201);
    // The fourth step both clears the pause and begins seat 3's turn, which is counted once in
    // turnsBegun.
    EXPECT_EQ(engine.idle(400.0f), 1);
    EXPECT_EQ(engine.getCurrentSeat(), 3);
    EXPECT_EQ(engine.getPlayer(2)->sweepPause, 0);
    EXPECT_EQ(engine.seat(3).turnsBegun, 1);
}

TEST(BrivolaEngine, SweepPauseSurvivesAVeryLongGap) {
    // A step after weeks without one (a dialog left open) still ends the
    // pause at the next step instead of wrapping the count round.
    for (float gap : {3.0e9f, 4.3e9f}) {
        ScriptedEngine engine;
        engine.fixedHands = {
            {cardsOf(1, {8}), cardsOf(0, {3, 9}), cardsOf(2, {3}), cardsOf(3, {7})}};
        ASSERT_EQ(engine.startGame(0, false), 0);
        engine.idle(100.0f);
        engine.idle(100.0f);
        ASSERT_EQ(engine.getPlayer(2)->sweepPause, 1);
        EXPECT_EQ(engine.idle(gap), 0);
        EXPECT_GE(engine.getPlayer(2)->sweepPause, 1000);
        EXPECT_EQ(engine.idle(20.0f), 1);
        EXPECT_EQ(engine.getCurrentSeat(), 3);
    }
}

TEST(BrivolaEngine, NoSweepOnTheLastCardAndTheHandEndsAtOnce) {
    MainGameMailbox mainGame;
    ScriptedEngine engine;
    // Two, three and ace go down; seat 0's six takes all three with the last
    // card of the hand.
    engine.fixedHands = {{cardsOf(0, {5}), cardsOf(1, {1}), cardsOf(2, {2}), cardsOf(3, {0})}};
    // Dealer 0 makes seat 1 lead; seat 0's six (value 5) plays last and takes two, three and ace,
    // 2 + 3 + 1 = 6.
    ASSERT_EQ(engine.startGame(0, false), 0);
    for (int play = 0; play < 3; ++play) {
        EXPECT_EQ(engine.idle(100.0f), 1);
    }
    EXPECT_EQ(engine.getTable().size(), 3u);
    EXPECT_EQ(engine.idle(100.0f), 1);

    const Player& last = *engine.getPlayer(0);
    EXPECT_EQ(last.takenCards.size(), 4u);
    // Clearing the table with the hand's last card counts no sweep and starts no pause.
    EXPECT_EQ(last.zirlaCount, 0);
    EXPECT_EQ(last.sweepPause, 0);
    EXPECT_EQ(engine.getCurrentSeat(), -1);
    EXPECT_EQ(engine.getLastTaker(), 0);
    EXPECT_EQ(engine.idle(100.0f), 0) << "the hand is over";

    auto messages = mainGame.drain();
    ASSERT_EQ(messages.size(), 1u);
    // The end of the hand sends one END_GAME to the controller, from the engine's sender and with
    // no payload.
    EXPECT_EQ(messages[0]->name, msg::END_GAME);
    EXPECT_EQ(messages[0]->from, msg::ENGINE_SENDER);
    EXPECT_EQ(messages[0]->data, nullptr);
    EXPECT_EQ(messages[0]->size, 0u);
}

TEST(BrivolaEngine, LeftoversGoToTheLastTakerInTableOrder) {
    for (bool decreasing : {false, true}) {
        SCOPED_TRACE(decreasing ? "falling order" : "rising order");
        MainGameMailbox mainGame;
        ScriptedEngine engine;
        // Seat 1 puts down a four that seat 2 takes; then a six and a two go
        // down (sorted on the table) and stay there at the end.
        engine.fixedHands = {{cardsOf(0, {1}), cardsOf(1, {3}), cardsOf(2, {3}), cardsOf(3, {5})}};
        ASSERT_EQ(engine.startGame(0, decreasing), 0);
        playOut(engine, 500.0f);

        const CardVector leftovers =
            decreasing ? CardVector{Card(3, 5), Card(0, 1)} : CardVector{Card(0, 1), Card(3, 5)};
        EXPECT_EQ(engine.getLastTaker(), 2);
        EXPECT_EQ(engine.getPlayer(2)->takenCards,
                  (CardVector{Card(2, 3), Card(1, 3), leftovers[0], leftovers[1]}));
        EXPECT_EQ(engine.seat(0).notices.back().table, leftovers)
            << "the last play sees the table before it is cleared";
        EXPECT_TRUE(engine.getTable().empty());
        EXPECT_EQ(mainGame.drain().size(), 1u);
    }
}

TEST(BrivolaEngine, EveryPlayIsToldWithItsRoundAndTheTableAfterIt) {
    // Every tick reads 7 while the hand is played; the source is replaced by an empty one before
    // the checks.
    setTickCountSource([] { return 7u; });
    ScriptedEngine engine;
    // Dealer 2 puts seat 3 first, so play k is made by seat (3 + k) % 4 in round k / 4 + 1: play 5
    // is seat 0's, in round 2.
    ASSERT_EQ(engine.startGame(2, true), 2);
    EXPECT_EQ(engine.getRoundCounter(), 1);
    playOut(engine, 250.0f);
    setTickCountSource({});

    for (int seat = 0; seat < SeatCount; ++seat) {
        const auto& notices = engine.seat(seat).notices;
        // Each seat is told of every play, its own included, and after each play the table is kept
        // in falling order, as startGame was asked.
        ASSERT_EQ(notices.size(), 40u) << "every seat hears all 40 plays";
        for (std::size_t play = 0; play < notices.size(); ++play) {
            EXPECT_EQ(notices[play].seat, static_cast<int>((3 + play) % 4));
            EXPECT_EQ(notices[play].round, static_cast<int>(play / 4 + 1));
            EXPECT_TRUE(isSorted(notices[play].table, true));
        }
        // Ten cards a seat make ten turns each and ten rounds; all 40 cards end in some pile
        // because the last taker collects what stays on the table.
        EXPECT_EQ(engine.seat(seat).turnsBegun, 10);
    }
    EXPECT_EQ(engine.getRoundCounter(), 10);
    int captured = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        captured += static_cast<int>(engine.getPlayer(seat)->takenCards.size());
    }
    EXPECT_EQ(captured, 40);
}
