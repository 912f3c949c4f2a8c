#pragma once

#include "engine/Player.h"
#include "msg/RemoteObj.h"
#include "proto/Block.h"

#include <string>

namespace engine {

// The seat of a player whose moves are decided on another computer: a person
// at another program, or, at a guest's table, a computer seat the owner
// runs. It never decides anything: its card arrives as "CARD_CHOICED" in its
// mailbox, is shown for 2.5 seconds and then played. Being a remote object
// under the remote player's name, what is posted to it goes to the server
// addressed to that player; the table owner sends each guest its hand so.
// The real cards of the remote hand are never known here: it holds ten
// unknown cards, one fewer per move.
class PlayerOnLine : public msg::RemoteObj, public Player {
public:
    static constexpr float ShowTime = 2500.0f;

    PlayerOnLine() = default;
    ~PlayerOnLine() override = default;

    using msg::RemoteObj::init;
    using Player::init;
    bool init(int seat, const std::string& name, msg::Connection* socket);

    // Sends the dealt cards, if any, to the remote player; the local hand
    // becomes ten unknown cards either way.
    void assignCards(const CardVector& cards, bool ordersDecreasing) override;
    ChooseResult chooseCard(float elapsed, const CardVector& table) override;

    // A move relayed by the online engine: into the mailbox, never onto the
    // connection.
    void receiveMove(const std::string& from, msg::Block move);

    // True while a move received is still to be played: in the mailbox or
    // on show.
    bool moveUnderWay() { return shownCard.has_value() || hasMail(); }

    float showTime = 0.0f;

private:
    bool takeMove(const msg::Message& message, const CardVector& table);
};

} // namespace engine
