#include "engine/ComputerPlayer.h"

#include "ScriptedSeats.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace engine;
using enginetest::ScriptedEngine;

namespace {

// A computer seat whose decision waits until the test opens its gate (or
// the seat is settled): the first card of its hand, put down.
class GatedPlayer : public ComputerPlayer {
public:
    ~GatedPlayer() override { settle(); }

    void open() {
        std::lock_guard<std::mutex> guard(lock);
        opened = true;
        gate.notify_all();
    }

protected:
    Card decide(const CardVector&) override {
        std::unique_lock<std::mutex> guard(lock);
        while (!opened && !abandoned()) {
            gate.wait_for(guard, std::chrono::milliseconds(5));
        }
        chosenCombination.clear();
        return hand.front();
    }

private:
    std::mutex lock;
    std::condition_variable gate;
    bool opened = false;
};

class GatedTable : public ScriptedEngine {
public:
    GatedTable() {
        fixedHands = std::array<CardVector, SeatCount>{
            enginetest::cardsOf(0, {0, 1}), enginetest::cardsOf(1, {4, 8}),
            enginetest::cardsOf(2, {2, 3}), enginetest::cardsOf(3, {5, 7})};
        auto* gated = new GatedPlayer();
        gated->setDecideOnWorker(true);
        seatPlayer(1, gated, "gated");
    }
    GatedPlayer& gated() const { return static_cast<GatedPlayer&>(*getPlayer(1)); }
};

} // namespace

// On a worker the turn's start only starts the decision: the engine's steps
// go on without waiting and show nothing until it is made; the card then
// shows for the whole showing time, counted from the step that found it.
TEST(ComputerPlayer, DecisionOnAWorkerNeverHoldsTheStep) {
    GatedTable table;
    ASSERT_EQ(table.startGame(0, false), 0) << "seat 1 leads";
    GatedPlayer& gated = table.gated();
    EXPECT_TRUE(gated.deciding());
    for (int step = 0; step < 50; ++step) {
        ASSERT_EQ(table.idle(100.0f), 0) << "a step while the decision runs changes nothing";
    }
    EXPECT_FALSE(gated.shownCard);
    EXPECT_EQ(gated.hand.size(), 2u);

    gated.open();
    gated.waitForDecision();
    EXPECT_EQ(table.idle(100.0f), 1) << "the card decided is shown";
    ASSERT_TRUE(gated.shownCard);
    EXPECT_EQ(*gated.shownCard, Card(1, 4));
    EXPECT_FALSE(gated.deciding());
    // Shown from here: 2500 ms in steps of 100 are added by the 25th step,
    // so the 26th plays.
    for (int step = 1; step < 26; ++step) {
        ASSERT_EQ(table.idle(100.0f), 0) << step;
    }
    EXPECT_EQ(table.idle(100.0f), 1);
    EXPECT_EQ(table.getTable(), CardVector{Card(1, 4)});
    EXPECT_EQ(table.getCurrentSeat(), 2);
}

// An engine given up while a seat still decides (a new game dealt) settles
// the decision and goes without waiting for it to end by itself.
TEST(ComputerPlayer, EngineGoesWhileASeatDecides) {
    auto table = std::make_unique<GatedTable>();
    ASSERT_EQ(table->startGame(0, false), 0);
    EXPECT_TRUE(table->gated().deciding());
    table.reset();
    SUCCEED();
}
