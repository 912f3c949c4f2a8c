// The computer seat's turn, and the remote object through which an online
// table owner's computer seat announces its plays to the other programs.
#include "engine/ComputerPlayer.h"

#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "msg/RemoteObj.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace engine {

ComputerPlayer::ComputerPlayer() = default;

ComputerPlayer::~ComputerPlayer() {
    settle();
}

void ComputerPlayer::waitForDecision() const {
    if (pending.valid()) {
        pending.wait();
    }
}

void ComputerPlayer::settle() {
    if (!pending.valid()) {
        return;
    }
    abandoning = true;
    pending.wait();
    pending = {};
    abandoning = false;
}

bool ComputerPlayer::initRemote(int seat, const std::string& newName, msg::Connection* socket) {
    // The remote object stays with the seat even when it cannot be bound: the
    // online engine looks for it by the seat, and it refuses to post anything
    // without a connection.
    remoteMailbox = std::make_unique<msg::RemoteObj>();
    if (!remoteMailbox->init(newName, socket)) {
        return false;
    }
    return init(seat, newName);
}

ChooseResult ComputerPlayer::chooseCard(float elapsed, const CardVector& table) {
    if (elapsed == -1.0f) {
        if (hand.empty()) {
            shownCard.reset();
            return ChooseResult::nothingYet();
        }
        thinkTime = 0.0f;
        if (decideOnWorker) {
            shownCard.reset();
            if (startDecision(table)) {
                return ChooseResult::waiting();
            }
        }
        shownCard = decide(table);
        return ChooseResult::waiting();
    }
    if (pending.valid()) {
        return takeDecision();
    }
    if (thinkTime < ShowTime || !shownCard) {
        thinkTime += elapsed;
        return ChooseResult::nothingYet();
    }
    const Card card = *shownCard;
    auto it = std::find(hand.begin(), hand.end(), card);
    if (it != hand.end()) {
        hand.erase(it);
    }
    shownCard.reset();
    announce(card);
    return ChooseResult::played(card);
}

bool ComputerPlayer::startDecision(const CardVector& table) {
    // Without a thread to spare the seat decides at once instead.
    try {
        pending = std::async(std::launch::async, [this, table] { return decide(table); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

ChooseResult ComputerPlayer::takeDecision() {
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return ChooseResult::nothingYet();
    }
    // The card shows from now on: the showing time starts here.
    shownCard = pending.get();
    thinkTime = 0.0f;
    return ChooseResult::waiting();
}

void ComputerPlayer::announce(const Card& played) {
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
