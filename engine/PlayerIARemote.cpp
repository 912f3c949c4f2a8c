// The computer seat of an online table owner: it announces its plays to the
// other programs through a remote object on the shared connection. The
// player's lifetime is here too, beside the remote object it owns.
#include "engine/PlayerIA.h"

#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "msg/RemoteObj.h"

namespace engine {

PlayerIA::PlayerIA() {
    realHand.reserve(HandSize);
    workTable.reserve(DeckSize);
    freeCards.reserve(HandSize);
    kept.reserve(DeckSize);
}

PlayerIA::~PlayerIA() = default;

bool PlayerIA::initRemote(int seat, const std::string& newName, msg::Connection* socket) {
    // The remote object stays with the seat even when it cannot be bound: the
    // online engine looks for it by the seat, and it refuses to post anything
    // without a connection.
    remoteMailbox = std::make_unique<msg::RemoteObj>();
    if (!remoteMailbox->init(newName, socket)) {
        return false;
    }
    return init(seat, newName);
}

void PlayerIA::announce(const Card& played) {
    // Only a remote object bound to a connection writes the move; one whose
    // binding failed drops it.
    if (!remoteMailbox) {
        return;
    }
    msg::Block move =
        chosenCombination.empty() ? msg::encodeCard(played) : msg::encodeMove(chosenCombination);
    const uint32_t size = move.size();
    remoteMailbox->post(remoteMailbox->getName(), msg::CARD_CHOICED, move.release(), size, true);
}

} // namespace engine
