#pragma once

#include "engine/Player.h"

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
    // which stays in the hand; at later calls adds up the elapsed time and,
    // once the showing time has been reached, takes the card out of the
    // hand, announces it and plays it. With an empty hand there is nothing
    // to show.
    ChooseResult chooseCard(float elapsed, const CardVector& table) override;

    float thinkTime = 0.0f;
    std::unique_ptr<msg::RemoteObj> remoteMailbox;

protected:
    // The card to play from a non-empty hand; sets chosenCombination.
    virtual Card decide(const CardVector& table) = 0;

private:
    // Announces the play on the remote object, when there is one.
    void announce(const Card& played);
};

} // namespace engine
