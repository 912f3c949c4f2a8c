#pragma once

#include "engine/Player.h"
#include "msg/Message.h"
#include "msg/Obj.h"

#include <string>

namespace engine {

// The local user's seat. Its mailbox, registered under the seat's name,
// receives the controller's "CARD_CHOICED" (the index of the clicked card)
// and "SELECTED_COMBINATION" (the combination picked when a card allows
// several); the player tells the controller when its turn begins and when a
// choice is needed, and announces every card it plays to the name of its
// mailbox without the last character, where online the remote engine
// listens.
class PlayerUser : public msg::Obj, public Player {
public:
    PlayerUser() = default;
    // Frees a list still offered when the game ends before the answer.
    ~PlayerUser() override;

    // Seat and name, then the mailbox under the same name.
    bool init(int id, const std::string& name) override;
    using msg::Obj::init;
    ChooseResult chooseCard(float elapsed, const CardVector& table) override;
    // The list of the pending "SELECT_COMBINATION", or null: the controller
    // reads a request's list only when it is this one.
    const CombinationList* offeredCombinations() const { return pendingCombinations; }

private:
    ChooseResult playClickedCard(const msg::Message& message, const CardVector& table);
    ChooseResult playSelectedCombination(const msg::Message& message);
    ChooseResult played(const Card& card);
    void announce(const Card& card);

    // The list offered in the pending "SELECT_COMBINATION", owned by the
    // choice that carries it, and the card waiting for the answer; an answer
    // is only taken for this very list.
    CombinationList* pendingCombinations = nullptr;
    Card pendingCard;
};

} // namespace engine
