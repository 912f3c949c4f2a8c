// The online engine at the table: who deals, the guest's pending hand, the
// handshake that lets the hand move, and the moves of other programs handed
// to the proxies that play them.
#include "net/OnLine.h"

#include "engine/FairDeal.h"
#include "net/PlayerOnLine.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/LogFile.h"

#include <algorithm>

namespace engine {

int OnLine::startGame(int hand, bool decreasing) {
    const auto& names = invitation.seatNames;
    isOwner = names[0] == userName();
    if (hand == -1) {
        const auto own = std::find(names.begin(), names.end(), userName());
        const auto k = static_cast<int>(own - names.begin());
        hand = k == 0 ? 0 : SeatCount - k;
    }
    handStarted = true;
    dealerSeat = hand;
    // The owner deals only once the seed is known (OnLineDeal.cpp).
    if (isOwner && agreementBegun && isInitialized() && hand >= 0 && hand < SeatCount) {
        ordersDecreasing = decreasing;
        heldDealer = hand;
        startHeld = true;
        dealWhenAgreed();
        return hand;
    }
    return BrivolaEngine::startGame(hand, decreasing);
}

// Only the owner shuffles, from the seed the table agreed on: its proxies
// send each guest its hand. A guest's own hand is pending (not empty) until
// the server brings it.
void OnLine::dealCards(bool decreasing) {
    table.clear();
    if (isOwner) {
        if (!dealSeed) {
            LOG_ERROR("no agreed seed to deal from");
            return;
        }
        const Hands hands = handsToDeal(*dealSeed);
        for (int seat = 0; seat < SeatCount; ++seat) {
            players[seat]->assignCards(hands[seat], decreasing);
        }
        dealtHand = hands[0];
        announceCardsReceived();
        return;
    }
    players[0]->cardCount = -1;
    for (int seat = 1; seat < SeatCount; ++seat) {
        players[seat]->assignCards(CardVector(), decreasing);
    }
    // A hand that came before the game started is sorted only now, when the
    // order is known.
    if (earlyHand) {
        players[0]->assignCards(*earlyHand, decreasing);
        earlyHand.reset();
    }
}

Hands OnLine::handsToDeal(const fair::Digest& seed) const {
    return FairDeal::deal(seed);
}

void OnLine::announceCardsReceived() {
    post(userName(), msg::RECEVED_CARDS, nullptr, 0, true);
    for (int seat = 1; seat < SeatCount; ++seat) {
        auto* computer = dynamic_cast<ComputerPlayer*>(players[seat]);
        // A computer seat's, or a seat a guest left to the computer.
        if (computer && computer->remoteMailbox) {
            const std::string seatName = computer->remoteMailbox->getName();
            computer->remoteMailbox->post(seatName, msg::RECEVED_CARDS, nullptr, 0, true);
        }
    }
}

int OnLine::nextTurn() {
    const int seat = BrivolaEngine::nextTurn();
    if (seat == -1) {
        allHaveCards = false;
    }
    return seat;
}

int OnLine::step(float elapsed) {
    int result = 0;
    if (msg::RemoteObj::socket) {
        if (std::unique_ptr<msg::Message> message = getMessage(); message && message->valid) {
            result = handleMessage(*message);
        }
    }
    discardComputerSeatMail();
    if (agreementOverdue(elapsed)) {
        return 1;
    }
    if (allHaveCards) {
        result += BrivolaEngine::step(elapsed);
    }
    seatComputersForLeavers();
    tellWhenTableEnded();
    return result;
}

int OnLine::handleMessage(const msg::Message& message) {
    if (std::optional<int> handled = handleGameMessage(message)) {
        return *handled;
    }
    return handleLobbyMessage(message);
}

std::optional<int> OnLine::handleGameMessage(const msg::Message& message) {
    if (message.name == msg::ASSIGN_CARDS) {
        takeHand(message);
        return 1;
    }
    if (message.name == msg::ALL_USER_HAVE_CARDS) {
        allHaveCards = true;
        return 1;
    }
    if (message.name == msg::CARD_CHOICED) {
        relayMove(message);
        return 0;
    }
    if (message.name == msg::DEAL_COMMIT) {
        takeCommitment(message);
        return 0;
    }
    if (message.name == msg::DEAL_REVEAL) {
        takeReveal(message);
        return 1;
    }
    if (message.name == msg::SEAT_TAKEN_OVER) {
        takeOverSeat(message.from);
        return 1;
    }
    return std::nullopt;
}

// The guest's ten cards. The owner deals its own hand, and a hand already
// held is not replaced.
void OnLine::takeHand(const msg::Message& message) {
    std::optional<CardVector> hand = msg::decodeHand(message.data, message.size);
    Player* user = players[0];
    if (!hand || !user || isOwner || !user->hand.empty() || earlyHand) {
        LOG_WARNING("dropped \"" + message.name + "\" from \"" + message.from +
                    "\": not ten distinct cards of the deck, or not awaited");
        return;
    }
    dealtHand = *hand;
    // The owner may deal before this program has started the hand: the
    // hand waits for the order the start sets.
    if (!handStarted) {
        earlyHand = std::move(hand);
    } else {
        user->assignCards(*hand, ordersDecreasing);
    }
    post(userName(), msg::RECEVED_CARDS, nullptr, 0, true);
}

// Into the proxy's mailbox, not through its post, which would send the move
// back to the server. Only whole cards of the deck travel on.
void OnLine::relayMove(const msg::Message& message) {
    const uint32_t whole = message.size - message.size % msg::CARD_BYTES;
    std::optional<CardVector> move = msg::decodeMove(message.data, whole);
    if (!move) {
        LOG_WARNING("dropped \"" + message.name + "\" from \"" + message.from +
                    "\": not a move of cards of the deck");
        return;
    }
    if (PlayerOnLine* proxy = proxyNamed(message.from)) {
        proxy->receiveMove(message.from, msg::encodeMove(*move));
    }
}

PlayerOnLine* OnLine::proxyNamed(const std::string& name) const {
    for (int seat = 1; seat < SeatCount; ++seat) {
        auto* proxy = dynamic_cast<PlayerOnLine*>(players[seat]);
        if (proxy && proxy->getName() == name) {
            return proxy;
        }
    }
    return nullptr;
}

// The computer seats decide on their own: whatever the server addresses to
// them is not needed, during a hand or between hands.
void OnLine::discardComputerSeatMail() {
    for (int seat = 1; seat < SeatCount; ++seat) {
        auto* computer = dynamic_cast<ComputerPlayer*>(players[seat]);
        if (computer && computer->remoteMailbox) {
            while (computer->remoteMailbox->getMessage()) {
            }
        }
    }
}

} // namespace engine
