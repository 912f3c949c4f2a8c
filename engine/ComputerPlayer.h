#pragma once

#include "engine/Player.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>

namespace msg {
class Connection;
class RemoteObj;
} // namespace msg

namespace engine {

// What every computer seat shares, whatever its level: the turn (decide at
// once, show the card in front of the seat for ShowTime, then play it) and,
// at an online table owner, the remote object through which the seat
// announces its plays and receives the server's mail. A level only says how
// the card is decided.
//
// In the window the decision runs on a thread of its own, started when the
// turn starts, so that the idle step never waits for it: the card is shown
// at the first call that finds the decision made, and the showing time
// starts only then. The card decided, and so the play, is the same either
// way. A level that decides on a worker waits for it in its destructor
// (settle), before its own parts go.
class ComputerPlayer : public Player {
public:
    // How long the decided card is shown before it is played.
    static constexpr float ShowTime = 2500.0f;

    ComputerPlayer();
    ~ComputerPlayer() override;

    // Used instead of init by the online table owner for its computer seats:
    // the seat announces its plays through a remote object bound to the
    // shared connection.
    bool initRemote(int seat, const std::string& name, msg::Connection* socket);

    // At the turn's start (elapsed -1) decides at once and shows the card,
    // which stays in the hand (on a worker: starts the decision); at later
    // calls adds up the elapsed time and, once the showing time has been
    // reached, takes the card out of the hand, announces it and plays it.
    // With an empty hand there is nothing to show.
    ChooseResult chooseCard(float elapsed, const CardVector& table) override;

    // Decisions on a worker thread from the next turn on, or at once.
    void setDecideOnWorker(bool onWorker) { decideOnWorker = onWorker; }
    // True while a decision runs on the worker.
    bool deciding() const { return pending.valid(); }
    // Blocks until the worker's decision is made; the next call takes it.
    void waitForDecision() const;
    // Tells a running decision to end as soon as it can and waits for it.
    void settle();

    float thinkTime = 0.0f;
    std::unique_ptr<msg::RemoteObj> remoteMailbox;

protected:
    // The card to play from a non-empty hand; sets chosenCombination. On a
    // worker it runs while the engine waits for this seat: nothing else
    // changes the seat meanwhile.
    virtual Card decide(const CardVector& table) = 0;
    // True once settle has asked a running decision to end early.
    bool abandoned() const { return abandoning.load(std::memory_order_relaxed); }

private:
    // Announces the play on the remote object, when there is one.
    void announce(const Card& played);
    // False when no thread could be started.
    bool startDecision(const CardVector& table);
    ChooseResult takeDecision();

    bool decideOnWorker = false;
    std::future<Card> pending;
    std::atomic<bool> abandoning{false};
};

} // namespace engine
