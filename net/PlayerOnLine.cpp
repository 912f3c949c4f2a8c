/*
 * The seat proxy for a remote player. It registers as a Player and as a remote object under the
 * same name. assignCards posts the real dealt hand to the server for that player and keeps only
 * placeholders here. chooseCard reads at most one mailbox message per call, checks it against the
 * table through takeMove, and plays the card once it has been shown for ShowTime. receiveMove
 * fills that mailbox without touching the connection.
 */
#include "net/PlayerOnLine.h"

#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/LogFile.h"

namespace engine {

bool PlayerOnLine::init(int seat, const std::string& newName, msg::Connection* connection) {
    Player::init(seat, newName);
    if (!msg::RemoteObj::init(newName, connection)) {
        LOG_ERROR("RemoteObj::init failed");
        return false;
    }
    return true;
}

void PlayerOnLine::assignCards(const CardVector& cards, bool ordersDecreasing) {
    if (!cards.empty()) {
        msg::Block block = msg::encodeHand(cards);
        const uint32_t size = block.size();
        post(getName(), msg::ASSIGN_CARDS, block.release(), size, true);
    }
    // The local hand is always HandSize default cards, whatever was dealt.
    Player::assignCards(CardVector(HandSize, Card()), ordersDecreasing);
}

ChooseResult PlayerOnLine::chooseCard(float elapsed, const CardVector& table) {
    // A call with elapsed -1 reads no mail and adds no show time.
    if (elapsed == -1.0f) {
        return ChooseResult::nothingYet();
    }
    if (std::unique_ptr<msg::Message> message = getMessage()) {
        const bool taken =
            message->valid && message->name == msg::CARD_CHOICED && takeMove(*message, table);
        return taken ? ChooseResult::waiting() : ChooseResult::nothingYet();
    }
    if (showTime >= ShowTime && shownCard) {
        const Card card = *shownCard;
        shownCard.reset();
        // Since the cards are placeholders, dropping the first stands for the played one.
        if (!hand.empty()) {
            hand.erase(hand.begin());
        }
        return ChooseResult::played(card);
    }
    showTime += elapsed;
    return ChooseResult::nothingYet();
}

// Whole cards of the deck, the played card first; what it takes must lie on
// the table and the card itself must not, or every program would be playing
// a different table from here on.
bool PlayerOnLine::takeMove(const msg::Message& message, const CardVector& table) {
    // Trailing bytes short of a card are ignored: a block of 2×CARD_BYTES+1 bytes reads as two
    // cards.
    const uint32_t whole = message.size - message.size % msg::CARD_BYTES;
    std::optional<CardVector> move = msg::decodeMove(message.data, whole);
    bool fits = move && !contains(table, move->front());
    for (size_t i = 1; fits && i < move->size(); ++i) {
        fits = contains(table, (*move)[i]) != nullptr;
    }
    if (!fits) {
        LOG_WARNING("dropped \"" + message.name + "\" from \"" + message.from +
                    "\": not a move on this table");
        return false;
    }
    shownCard = move->front();
    // A lone card is a plain drop with no combination; otherwise the combination is the whole
    // move, played card first.
    chosenCombination = move->size() == 1 ? CardVector() : *move;
    showTime = 0.0f;
    return true;
}

void PlayerOnLine::receiveMove(const std::string& from, msg::Block move) {
    const uint32_t size = move.size();
    appendToMailbox(from, msg::CARD_CHOICED, move.release(), size);
}

} // namespace engine
