// The computer seat of an online table owner: it announces its plays to the
// other programs through a remote object on the shared connection.
#include "engine/PlayerIA.h"

#include "msg/Catalogue.h"
#include "msg/Layouts.h"

#if __has_include("msg/RemoteObj.h")
#include "msg/RemoteObj.h"
#define BRIVOLA_REMOTE_OBJ 1
#else
// Until remote objects exist no seat can be bound to a connection.
namespace msg {
class RemoteObj {};
} // namespace msg
#endif

namespace engine {

// Construction and destruction live beside the owned remote object.
PlayerIA::PlayerIA() {
    realHand.reserve(HandSize);
    workTable.reserve(DeckSize);
    freeCards.reserve(HandSize);
    kept.reserve(DeckSize);
}

PlayerIA::~PlayerIA() = default;

bool PlayerIA::initRemote(int seat, const std::string& newName, msg::Connection* socket) {
#ifdef BRIVOLA_REMOTE_OBJ
    auto mailbox = std::make_unique<msg::RemoteObj>();
    if (!mailbox->init(newName, socket)) {
        return false;
    }
    remoteMailbox = std::move(mailbox);
    return init(seat, newName);
#else
    (void)seat;
    (void)newName;
    (void)socket;
    return false;
#endif
}

void PlayerIA::announce(const Card& played) {
#ifdef BRIVOLA_REMOTE_OBJ
    // A remote object exists only once bound to a connection.
    if (!remoteMailbox) {
        return;
    }
    msg::Block move =
        chosenCombination.empty() ? msg::encodeCard(played) : msg::encodeMove(chosenCombination);
    const uint32_t size = move.size();
    remoteMailbox->post(remoteMailbox->getName(), msg::CARD_CHOICED, move.release(), size, true);
#else
    (void)played;
#endif
}

} // namespace engine
