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
    auto mailbox = std::make_unique<msg::RemoteObj>();
    if (!mailbox->init(newName, socket)) {
        return false;
    }
    remoteMailbox = std::move(mailbox);
    return init(seat, newName);
}

void PlayerIA::announce(const Card& played) {
    // A remote object is kept only once bound to a connection.
    if (!remoteMailbox) {
        return;
    }
    msg::Block move =
        chosenCombination.empty() ? msg::encodeCard(played) : msg::encodeMove(chosenCombination);
    const uint32_t size = move.size();
    remoteMailbox->post(remoteMailbox->getName(), msg::CARD_CHOICED, move.release(), size, true);
}

} // namespace engine
