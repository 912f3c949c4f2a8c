#pragma once

#include "engine/ComputerPlayer.h"
#include "engine/Player.h"
#include "engine/ScoreRecord.h"
#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Which computer player fills the computer seats: the exact one (the
// default) or the expert.
enum class ComputerLevel { Normal, Expert };

// Runs one hand of the game: owns the four seats and the table, deals, gives
// the turn to each seat in order, applies every played card (a capture or a
// card left on the table), counts sweeps and holds the turn for a moment
// after one, hands the last table cards to the last seat that captured, and
// posts "END_GAME" to the controller when the turn reaches a seat without
// cards. The controller drives it with step from its idle processing and, as
// the engine relies on, refreshes every seat's visible cards after each step
// that changed something. A new engine is made for every hand; the online
// engine derives from it.
class BrivolaEngine : public Types {
public:
    BrivolaEngine() = default;
    ~BrivolaEngine() override;
    BrivolaEngine(const BrivolaEngine&) = delete;
    BrivolaEngine& operator=(const BrivolaEngine&) = delete;

    virtual bool init();
    // Seat 0 is the local user, seats 1 to 3 computer players of the level
    // set (the exact player unless told otherwise).
    virtual bool setPlayer(int seat, bool isOnline, std::string name);
    // The level of the computer seats seated from now on; an expert's
    // searches draw from the seed and its seat.
    void setComputerLevel(ComputerLevel level, uint64_t seed);
    // Computer seats seated from now on decide on worker threads, so that
    // the caller's step never waits for a decision (the window), or at once
    // (the default).
    void setDecisionsOnWorkers(bool onWorkers) { decideOnWorkers = onWorkers; }
    bool decisionsOnWorkers() const { return decideOnWorkers; }
    // Deals with the given dealer seat; the seat after it leads. Returns the
    // dealer, or -1.
    virtual int startGame(int hand, bool ordersDecreasing);
    virtual void dealCards(bool ordersDecreasing);
    // Passes the turn on; the new seat, or -1 when the hand is over.
    virtual int nextTurn();
    // Lets the seat on turn act; 1 when the display must show a change.
    virtual int step(float elapsed);
    virtual bool isInitialized();

    Player* getPlayer(int seat) const;
    // The name a person reads for the seat's player: a computer seat of an
    // online table ("PlayerIA_" and the server's number) reads "Computer n"
    // in the current language, n the seat; empty for an empty seat.
    virtual std::string shownName(int seat) const;
    const CardVector& getTable() const { return table; }
    const ScoreRecord& getTeam1Score() const { return team1Score; }
    const ScoreRecord& getTeam2Score() const { return team2Score; }
    // Fills both teams' records for the hand just played.
    void computeScores();
    // Marks team 1 or 2 as the winner of the game this hand ended.
    void markGameWon(int team) { (team == 1 ? team1Score : team2Score).gameWon = true; }

    int getCurrentSeat() const { return currentSeat; }
    int getLastTaker() const { return lastTaker; }
    int getRoundCounter() const { return roundCounter; }
    bool getOrdersDecreasing() const { return ordersDecreasing; }

protected:
    // Puts the player in the seat (replacing any earlier one) and runs its
    // init with the seat and the name.
    bool seatPlayer(int seat, Player* player, const std::string& name);
    // A computer player of the level set, for the seat; the caller owns it.
    ComputerPlayer* newComputerPlayer(int seat) const;
    // Applies the current seat's chosen combination; false when it takes
    // nothing.
    bool takeCombination();
    // The turn came to a seat without cards: tells the controller.
    virtual void handOver();
    // The seat on turn (currentSeat) played the card, with its combination
    // (empty for a card put down); the table is as the play left it.
    virtual void played(const Card& card, const CardVector& combination, bool sweep);

    CardVector table;
    std::array<Player*, SeatCount> players{};
    int currentSeat = -1;
    bool ordersDecreasing = true;
    int lastTaker = -1;
    int roundCounter = 0;
    // The seat that led the hand: each time the turn comes back to it a new
    // round begins.
    int firstSeatOfHand = -1;
    ScoreRecord team1Score;
    ScoreRecord team2Score;
    ComputerLevel computerLevel = ComputerLevel::Normal;
    uint64_t computerSeed = 0;
    bool decideOnWorkers = false;

private:
    int passTurnAfterSweep(Player& player, float elapsed);
    void putDown(const Card& card);
    void giveLeftoversToLastTaker();
    static int nextSeat(int seat) { return (seat + 1) % SeatCount; }
};

} // namespace engine
